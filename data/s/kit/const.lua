-- Names for the numbers the engine speaks in: the bullet sheet's hues and
-- shapes, the sound effects the game loads, the effects, heights and time.

SECOND = 60

-- Bullet sheet: rows are hues, columns are shapes.
RED, ORANGE, YELLOW, LIME, GREEN, TEAL, CYAN, AZURE = 0, 1, 2, 3, 4, 5, 6, 7
BLUE, VIOLET, MAGENTA, PINK, WHITE, GOLD, SILVER, MINT = 8, 9, 10, 11, 12, 13, 14, 15
PELLET, RING, SPARK, ORB, BIGORB, RINGED, RICE, NEEDLE, DART, HUGE = 0, 1, 2, 3, 4, 5, 6, 7, 8, 9
THINBEAM, MEDIUMBEAM, WIDEBEAM, LARGE = 10, 11, 12, 14

--- The bullet picture of a shape in a hue, as the shot functions take it.
--- @param shape number a shape of the sheet (PELLET, RING, ... LARGE)
--- @param hue number a hue of the sheet (RED ... MINT)
function cell(shape, hue) return -(16 * hue + shape) end

-- The large cogs of the sheet (large cells 2, 5, 8 and 11 are cogs).
COG_GOLD, COG_TEAL, COG_BLUE, COG_PINK = cell(14, 2), cell(14, 5), cell(14, 8), cell(14, 11)

-- Sound effects loaded by the game. SND_BLAST is the one the stages play
-- for a machine's end; SND_BLAST_LIGHT and SND_BLAST_HEAVY are the other two.
SND_FIRE1, SND_FIRE2, SND_FIRE3, SND_FIRE4, SND_LASER = 32, 33, 34, 35, 36
SND_BLAST_LIGHT, SND_BLAST, SND_BIG_BLAST, SND_BLAST_HEAVY = 18, 19, 20, 21
SND_SWING, SND_CHARGE = 25, 26

-- Effects: 0 an enemy explosion, 1 a growing burst, 2 a small flash,
-- 3 a shrinking burst.
FX_BLAST, FX_GROW, FX_FLASH, FX_BURST = 0, 1, 2, 3

-- Machines that hover or ride on water fly over banks, walls and hills.
-- Their shots fly as high as they do, which still reaches a tank (0 to
-- 0.3) but not higher.
HOVER = 0.3
AFLOAT = HOVER

-- Degrees in a radian.
DEG = 57.29577951308232
