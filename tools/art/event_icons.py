"""The events' icons, beside a score and over an event's standings: each event in colours of its own on a clear square
of 64, so that it reads at the height of a line as well as at a heading's."""

_OUTLINE = 'stroke="#1a1236" stroke-width="3"'

EVENT_ICONS = {
    # The Tidefair: a striped fair tent with its pennant, over a curling wave.
    "event_tidefair": [
        f'<path d="M32 10L54 34H10z" fill="#ffffff" {_OUTLINE}/>',
        '<path d="M32 10l-7 24h7zM32 10l15 24h-7z" fill="#e5484d"/>',
        f'<path d="M32 10L54 34H10z" fill="none" {_OUTLINE}/>',
        f'<path d="M32 11V3l9 3-9 3" fill="#ffc857" {_OUTLINE}/>',
        f'<path d="M4 48c6-8 12-8 16-2 4-6 10-6 14 0 4-6 10-6 14 0 4-6 8-6 12-2v14H4z" fill="#2f9bd8" {_OUTLINE}/>',
        '<path d="M8 52c5-4 9-4 12 0M22 52c4-4 8-4 12 0M36 52c4-4 8-4 12 0" fill="none" stroke="#bfe8ff" '
        'stroke-width="3"/>',
    ],
    # The Iron Ring: two crossed blades through a ring of iron.
    "event_ironring": [
        f'<path d="M14 10l4-4 32 34-4 4zM50 10l-4-4-32 34 4 4z" fill="#d9dde8" {_OUTLINE}/>',
        f'<path d="M8 48l8-8 8 8-8 8zM56 48l-8-8-8 8 8 8z" fill="#b9730b" {_OUTLINE}/>',
        f'<circle cx="32" cy="36" r="17" fill="none" stroke="#1a1236" stroke-width="13"/>',
        '<circle cx="32" cy="36" r="17" fill="none" stroke="#7d869c" stroke-width="7"/>',
        '<path d="M20 27a15 15 0 0 1 12-6" fill="none" stroke="#e6eaf2" stroke-width="3"/>',
    ],
}
