"""Each character's mark on the tiles that it owns: one white outline on a square of 64, with holes by even-odd."""

_SHIELD = "M32 6l22 8v16q0 18-22 28Q10 48 10 30V14zM32 20l-8 11 8 11 8-11z"
_FLAME = "M34 4q2 14 13 23q10 14 0 25q-14 11-29 0q-10-12 1-26q3 6 6 6q-2-16 9-28zM32 34q-12 13 0 18q12-5 0-18z"
_CROWN = "M6 16l15 13L32 9l11 20 15-13-6 30H12zM12 50h40v7H12z"
_EYE = "M3 32Q32 2 61 32Q32 62 3 32zM32 19q-11 13 0 26q11-13 0-26z"
_LANTERN = "M32 4l16 14H16zM18 21h28l4 29H14zM12 53h40v7H12zM32 26q-12 14 0 20q12-6 0-20z"

EMBLEMS = {
    "brannoch": _SHIELD,
    "brannoch_ascended": _SHIELD,
    "ilyra": "M58 6l-6 26-7-7-21 21v12l-6-10-2-2-10-6h12l21-21-7-7z",
    "pim": "M38 20l5-5 7 7-5 5a21 21 0 1 1-7-7zM54 2l2 6 6 2-6 2-2 6-2-6-6-2 6-2z",
    "maelis": "M4 54Q6 12 36 10q20 0 22 18q-12-8-19 1q-4 16 21 17v8z",
    "oswin": _LANTERN,
    "vesper": "M58 6q-2 22-26 33l-7-7Q36 8 58 6zM17 29l18 18-5 5-6-6-11 11-6-6 11-11-6-6z",
    "rowan": "M56 8q4 44-36 42l-7 8-5-4 7-8Q10 10 56 8zM22 44l22-24-19 26z",
    "kessa": _FLAME,
    "haldric": "M29 6h6v11q10 0 16-9q16 18 0 36q-6-11-16-11v27h-6V33q-10 0-16 11q-16-18 0-36q6 9 16 9z",
    "sabeth": "M38 6a27 27 0 1 0 20 38A22 22 0 0 1 38 6z",
    "quill": "M5 12q14-4 25 4v38q-11-8-25-4zM59 12q-14-4-25 4v38q11-8 25-4z",
    "aurelle": "M32 2l7 17 13-7-7 13 17 7-17 7 7 13-13-7-7 17-7-17-13 7 7-13-17-7 17-7-7-13 13 7z",
    "gloomling": "M10 6q4 14 14 16h16q10-2 14-16q8 16 0 26q2 26-22 26T10 32Q2 22 10 6zM18 34q2 10 11 7zM46 34q-2 10-11 7z",
    "shard_thief": "M4 20q28-8 56 0q0 26-16 26q-8 0-12-8q-4 8-12 8Q4 46 4 20zM13 27q2 10 13 7q-4-8-13-7zM51 27q-2 10-13 7q4-8 13-7z",
    "ashfang": "M22 6Q20 30 6 50Q6 24 22 6zM42 6Q40 36 20 60Q22 28 42 6zM59 14Q57 38 42 58Q42 32 59 14z",
    "greyveil": _EYE,
    "rattleguard": "M32 6q24 0 24 24q0 12-10 15v13H18V45Q8 42 8 30Q8 6 32 6zM22 24a7 7 0 1 0 .1 0zM42 24a7 7 0 1 0 .1 0zM32 39l-4 8h8z",
    "rubblehulk": "M20 8h22l16 20-6 26H14L6 30zM34 12l-8 16 9 6-5 16 12-18-9-6z",
    "sporeback": "M4 34Q6 6 32 6t28 28zM24 38h16l4 20H20zM22 16a5 5 0 1 0 .1 0zM42 18a5 5 0 1 0 .1 0z",
    "wailing_wisp": "M32 6q22 0 22 26v26l-11-8-11 8-11-8-11 8V32Q10 6 32 6zM23 22a5 5 0 1 0 .1 0zM41 22a5 5 0 1 0 .1 0z",
    "morvane": _CROWN,
    "gloomspire": "M32 3l13 18-5 39H24l-5-39zM5 28l10 6 5 26h-6zM59 28l-10 6-5 26h6z",
    "wayfarers_lantern": _LANTERN,
    "masons_hammer": "M8 8h48v22H8zM27 33h10v27H27z",
    "seers_lens": "M28 4a22 22 0 1 0 .1 0zM28 14a12 12 0 1 1-.1 0zM42 38l18 18-6 6-18-18z",
    "tide_charm": "M32 6q24 12 22 34q-2 20-22 20T10 40Q8 18 32 6zM18 40q7-7 14 0t14 0q-3 12-14 12T18 40z",
    "ember_standard": "M10 4h6v56h-6zM18 8h38l-10 14 10 14H18z",
    "wanderers_compass": "M32 4a28 28 0 1 0 .1 0zM32 12l7 20-7 20-7-20z",
}
