"""The currencies' icons inside a line of text, under the names that the currency texts ask for. Each is drawn in its
currency's own colours on a clear square of 64, so that it reads beside its amount at the height of a line."""

_OUTLINE = 'stroke="#1a1236" stroke-width="3"'


def _shape(outline, fill, edge=True, opacity=1):
    extra = f' opacity="{opacity}"' if opacity < 1 else ""
    return f'<path d="{outline}" fill="{fill}"{" " + _OUTLINE if edge else ""}{extra}/>'


_GEM = "M32 5l22 17-22 37-22-37z"
_GEM_FACE = "M32 5l9 17-9 37-9-37z"
_GEM_TOP = "M32 5l22 17H10z"
_DIAMOND = "M32 4l28 28-28 28L4 32z"
_HEXAGON = "M32 4l24 14v28L32 60 8 46V18z"
_STAR = "M32 14l5.3 10.9 12 1.7-8.7 8.4 2.1 11.9L32 41.2l-10.7 5.7 2.1-11.9-8.7-8.4 12-1.7z"

CURRENCY_ICONS = {
    "OrixIcon": [_shape(_GEM, "#9b6bff"), _shape(_GEM_FACE, "#c9a8ff", False),
                 _shape(_GEM_TOP, "#ffffff", False, 0.35)],
    # Orix while a multiplier runs: the gem in its canister.
    "OrixCanisterIcon": ['<rect x="14" y="6" width="36" height="52" rx="10" fill="#3b2f78" ' + _OUTLINE + "/>",
                         '<rect x="20" y="2" width="24" height="8" rx="3" fill="#c9c2ee" ' + _OUTLINE + "/>",
                         _shape("M32 16l12 10-12 22-12-22z", "#c9a8ff", False),
                         _shape("M32 16l5 10-5 22-5-22z", "#f4b2fe", False),
                         '<rect x="18" y="10" width="6" height="40" rx="3" fill="#ffffff" opacity="0.25"/>'],
    "Red_ORIX_Icon.png": [_shape(_DIAMOND, "#e5484d"), _shape("M32 17l15 15-15 15-15-15z", "#ff9391", False),
                          _shape("M32 4l28 28H4z", "#ffffff", False, 0.2)],
    "HeroPointsIcon": ['<circle cx="32" cy="32" r="28" fill="#e59a1c" ' + _OUTLINE + "/>",
                       '<circle cx="32" cy="32" r="21" fill="#ffc857"/>', _shape(_STAR, "#b9730b", False)],
    "CommandPointsIcon": [_shape(_HEXAGON, "#1fa3b8"),
                          '<path d="M20 31l12-10 12 10M20 43l12-10 12 10" fill="none" stroke="#d9fbfb" '
                          'stroke-width="6"/>'],
}
