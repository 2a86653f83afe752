"""The white pictures that particles are tinted from, on a square of 128."""


def _soft(*stops):
    ramp = "".join(f'<stop offset="{at}" stop-color="#ffffff" stop-opacity="{alpha}"/>' for at, alpha in stops)
    return (f'<defs><radialGradient id="soft" gradientUnits="userSpaceOnUse" cx="64" cy="64" r="63">{ramp}'
            '</radialGradient></defs><circle cx="64" cy="64" r="63" fill="url(#soft)"/>')


PARTICLES = {
    "glow": [_soft((0, 1), (0.25, 0.7), (0.6, 0.2), (1, 0))],
    "ring": [_soft((0, 0), (0.62, 0), (0.86, 0.45), (0.93, 1), (1, 0))],
    "spark": [_soft((0, 0.7), (0.6, 0), (1, 0)), '<path d="M64 2Q69 59 126 64Q69 69 64 126Q59 69 2 64Q59 59 64 2z" fill="#ffffff"/>'],
    "shard": ['<path d="M64 6l38 62-44 54-30-60z" fill="#ffffff" opacity="0.7"/><path d="M64 6l38 62-44 54z" fill="#ffffff"/>'],
}
