"""The interface's icons: white on a clear square of 64, so that a template tints them. Filled shapes take holes by
even-odd; strokes are round and 6 wide, which reads down to an icon of 40 units."""


def _fill(outline):
    return f'<path d="{outline}" fill="#ffffff" fill-rule="evenodd"/>'


def _stroke(outline, width=6):
    return (f'<path d="{outline}" fill="none" stroke="#ffffff" stroke-width="{width}" stroke-linecap="round" '
            'stroke-linejoin="round"/>')


def _ring(x, y, radius, width=6):
    return f'<circle cx="{x}" cy="{y}" r="{radius}" fill="none" stroke="#ffffff" stroke-width="{width}"/>'


def _disc(x, y, radius):
    return f'<circle cx="{x}" cy="{y}" r="{radius}" fill="#ffffff"/>'


_STAR = "M32 4l8.2 17.2 18.8 2.5-13.7 13.1 3.4 18.7L32 46.5l-16.7 9 3.4-18.7L5 23.7l18.8-2.5z"
_SHIELD = "M32 4l24 8v18q0 20-24 30Q8 50 8 30V12z"
_PERSON = "M32 8a11 11 0 1 1-.1 0zM12 56q0-20 20-20t20 20z"

ICONS = {
    # The navigation bar and the screens that it opens.
    "map": [_fill("M6 14l16-6 20 7 16-6v41l-16 6-20-7-16 6zM24 14v35l16 6V20z")],
    "roster": [_fill("M22 10a9 9 0 1 1-.1 0zM6 50q0-17 16-17t16 17zM44 14a8 8 0 1 1-.1 0zM38 33q20-4 22 17H42q0-10-4-17z")],
    "store": [_fill("M8 10h48l4 16q0 8-8 8t-8-8q0 8-8 8t-8-8q0 8-8 8t-8-8q0 8-8 8t-8-8zM10 36q6 4 12 0v18h8V42h8v12h16V36q4 3 6 2v20H10z")],
    "quests": [_fill("M14 6h30l8 8v44H14zM20 20v4h24v-4zM20 30v4h24v-4zM20 40v4h16v-4z")],
    "alliance": [_fill("M10 8h44v26q0 16-22 24Q10 50 10 34zM32 16l-4 9-9 1 7 6-2 9 8-5 8 5-2-9 7-6-9-1z")],
    "supports": [_fill("M22 14a9 9 0 1 1-.1 0zM6 52q0-18 16-18t16 18z"),
                 _fill("M48 20l3.4 7 7.6 1-5.5 5.3 1.4 7.7-6.9-3.7-6.9 3.7 1.4-7.7-5.5-5.3 7.6-1z")],
    "chat": [_fill("M10 10h44q4 0 4 4v26q0 4-4 4H28L14 56V44h-4q-4 0-4-4V14q0-4 4-4zM18 24v4h28v-4zM18 32v4h18v-4z")],
    "options": [_fill("M28 4h8l2 8 6 3 7-4 6 6-4 7 3 6 8 2v8l-8 2-3 6 4 7-6 6-7-4-6 3-2 8h-8l-2-8-6-3-7 4-6-6 "
                      "4-7-3-6-8-2v-8l8-2 3-6-4-7 6-6 7 4 6-3zM32 22a10 10 0 1 0 .1 0z")],
    "mail": [_fill("M6 14h52v36H6zM12 20v2l20 14 20-14v-2L32 32z")],
    "events": [_fill("M8 12h48v44H8zM14 24v26h36V24zM16 6h6v12h-6zM42 6h6v12h-6z"),
               _fill("M32 28l3 6 7 1-5 5 1 7-6-3-6 3 1-7-5-5 7-1z")],
    "versus": [_stroke("M8 8l30 30M38 30l-8 8M34 42l-14 14M30 38l-8 8"), _stroke("M56 8L26 38M26 30l8 8M30 42l14 14M34 38l8 8")],
    "trophy": [_fill("M16 6h32v6h10q0 18-14 20q-4 8-9 10v8h9v8H20v-8h9v-8q-5-2-9-10Q6 30 6 12h10zM12 17q1 7 6 9l-2-9z"
                     "M52 17h-4l-2 9q5-2 6-9z")],
    "leaderboard": [_fill("M24 18h16v40H24zM6 32h16v26H6zM42 26h16v32H42zM32 4l2.6 5.4 5.9.8-4.3 4.1 1.1 5.8-5.3-2.8-5.3 2.8 1.1-5.8-4.3-4.1 5.9-.8z")],
    # Things that a screen shows of a mission, a reward or a player.
    "shield": [_fill(_SHIELD)],
    "lock": [_fill("M12 28h40v30H12zM29 38v10h6V38z"), _stroke("M20 28V20q0-12 12-12t12 12v8")],
    # A strongbox: its door, dial and feet; the store's vaults, which open, where a padlock would say locked.
    "vault": [_fill("M6 6h52v46H6zM12 12v34h40V12z"), _ring(32, 29, 11), _disc(32, 29, 3.5), _stroke("M32 18v4M32 36v4M21 29h4M39 29h4", 4),
              _fill("M10 52h10v6H10zM44 52h10v6H44z")],
    "unlock": [_fill("M12 28h40v30H12zM29 38v10h6V38z"), _stroke("M20 28V20q0-12 12-12q9 0 11 7")],
    "clock": [_ring(32, 32, 24), _stroke("M32 18v14l10 7")],
    "hourglass": [_fill("M12 4h40v6h-4q0 14-12 22q12 8 12 22h4v6H12v-6h4q0-14 12-22Q16 24 16 10h-4zM24 50h16q-2-8-8-11q-6 3-8 11z")],
    "calendar": [_fill("M8 12h48v44H8zM14 24v26h36V24zM16 6h6v12h-6zM42 6h6v12h-6zM20 30h8v8h-8zM36 30h8v8h-8zM20 40h8v6h-8z")],
    "gift": [_fill("M8 22h48v12H8zM12 36h40v22H12z"), _fill("M29 22h6v36h-6z"),
             _stroke("M32 22q-6-14-14-12t2 12M32 22q6-14 14-12t-2 12", 5)],
    "star_outline": [_stroke("M32 7l7.4 15.5 17 2.3-12.4 11.8 3.1 16.9L32 45.3l-15.1 8.2 3.1-16.9L7.6 24.8l17-2.3z", 5)],
    "heroic": [_fill("M32 2q4 12 14 18q12 10 8 24q-4 14-22 18Q14 58 10 44q-4-14 8-24q4 8 8 8q-6-14 6-26zM32 30l-4 8-8 1 6 6-2 8 8-4 8 4-2-8 6-6-8-1z")],
    "crown": [_fill("M6 18l14 12 12-20 12 20 14-12-6 30H12zM12 52h40v6H12z")],
    # A horde: the foes' heads in ranks that come on one behind another.
    "horde": [_fill("M32 6a8 8 0 1 1-.1 0zM20 30q0-10 12-10t12 10zM14 26a7 7 0 1 1-.1 0zM4 48q0-10 10-10t10 10z"
                    "M50 26a7 7 0 1 1-.1 0zM40 48q0-10 10-10t10 10zM32 36a9 9 0 1 1-.1 0zM18 62q0-12 14-12t14 12z")],
    "sword": [_fill("M54 4h6v6L30 40l-6-6zM16 30l4-4 18 18-4 4-4-4-8 8q-2 4-6 2l-4-4q-2-4 2-6l8-8z")],
    "heart": [_fill("M32 56Q4 38 6 22q2-14 14-14q8 0 12 8q4-8 12-8q12 0 14 14q2 16-26 34z")],
    "xp": [_fill("M32 4l24 14v28L32 60 8 46V18zM22 24l6 8-6 8h6l3-4 3 4h6l-6-8 6-8h-6l-3 4-3-4z")],
    "friends": [_fill("M20 12a9 9 0 1 1-.1 0zM4 50q0-16 16-16t16 16zM44 12a9 9 0 1 1-.1 0zM32 36q4-2 12-2q16 0 16 16H40q0-8-8-14z")],
    "player": [_fill(_PERSON)],
    "news": [_fill("M32 6q4 0 4 4q14 4 14 20v12l6 6v4H8v-4l6-6V30q0-16 14-20q0-4 4-4zM26 56h12q0 6-6 6t-6-6z")],
    # General purpose.
    "info": [_ring(32, 32, 25), _disc(32, 19, 4), _stroke("M32 29v17")],
    "help": [_ring(32, 32, 25), _stroke("M24 25q0-9 8-9t8 8q0 5-8 8v5"), _disc(32, 47, 3.5)],
    "warning": [_fill("M32 4l29 52H3zM29 22v18h6V22zM32 44a3.5 3.5 0 1 0 .1 0z")],
    "refresh": [_stroke("M52 30a20 20 0 1 1-6-14"), _fill("M50 4v18H32z")],
    "search": [_ring(27, 27, 17), _stroke("M40 40l16 16", 8)],
    "filter": [_fill("M6 8h52L38 32v20l-12 8V32z")],
    "sort": [_fill("M18 6l12 14h-8v36h-8V20H6zM46 58L34 44h8V8h8v36h8z")],
    "chevron_right": [_stroke("M24 11l21 21-21 21", 9)],
    "chevron_up": [_stroke("M11 40l21-21 21 21", 9)],
    "home": [_fill("M32 6l26 24h-8v26H38V40H26v16H14V30H6z")],
    "menu": [_stroke("M10 16h44M10 32h44M10 48h44", 7)],
    "play": [_fill("M18 8l36 24-36 24z")],
    "edit": [_fill("M44 6l14 14-30 30-16 4 4-16zM8 56h48v4H8z")],
    "team": [_fill("M32 6a9 9 0 1 1-.1 0zM18 42q0-14 14-14t14 14zM14 18a7 7 0 1 1-.1 0zM2 46q0-12 12-12q3 0 5 1q-5 5-5 11zM50 18a7 7 0 1 1-.1 0z"
                    "M62 46q0-12-12-12q-3 0-5 1q5 5 5 11z"), _fill("M10 50h44v6H10z")],
    "energy": [_fill("M38 2L12 36h16l-4 26 28-36H36z")],
}
