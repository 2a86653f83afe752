"""The heroes' shard pictures: the hero's bust over a faceted crystal of the hero's own colour, with splinters about it.
Packs drop shards for the favourite heroes of three stars or more (`data/settings/shards.json`), so each of them has
one; the catalogue finds it in art/shards/ by the hero's name."""
from heroes import aurelle, kessa, quill, sabeth
from parts import INK, WHITE, dark, light, line, patch, shape

CRYSTAL = "M256 18L404 146L378 424L256 498L134 424L108 146z"
# The facets: the left catches the light, the right falls into shade.
LEFT_FACET = "M256 18L108 146L134 424L256 498L214 300z"
RIGHT_FACET = "M256 18L404 146L378 424L256 498L300 300z"
SPLINTERS = ("M62 90l26 44-34 10z", "M452 112l10 48-36-18z", "M56 408l38 22-34 24z", "M446 380l20 44-40-6z")


def shard(portrait, tone):
    crystal = [shape(CRYSTAL, tone), patch(LEFT_FACET, light(tone, 0.45), 0.7), patch(RIGHT_FACET, dark(tone, 0.3), 0.6),
               line("M256 18L214 300L256 498L300 300z", WHITE, 3)]
    splinters = [shape(outline, light(tone, 0.25)) for outline in SPLINTERS]
    # The bust stands a little smaller, in front of the crystal's middle.
    bust = f'<g transform="translate(46 60) scale(0.82)">{"".join(portrait())}</g>'
    edge = f'<path d="{CRYSTAL}" fill="none" stroke="{INK}" stroke-width="10" opacity="0.5"/>'
    return [*crystal, *splinters, bust, edge]


SHARDS = {portrait.__name__: shard(portrait, tone) for portrait, tone in (
    (kessa, "#ff7a3c"), (sabeth, "#c04f9b"), (quill, "#4a7fd0"), (aurelle, "#d8489c"))}
