-- Shots. Every enemy shot fades in for a few frames (it cannot hit while it
-- appears), so nothing is fired point-blank. The shot shapes fly at the
-- stage's pace: a round's later stages set a higher one.

local paceScale = 1.0

--- Sets how fast the stage's shots fly: 1.0 is the first stage's pace.
--- @param scale number the factor every shot speed of the shapes below is multiplied by
function setPace(scale) paceScale = scale end

--- A shot speed at the stage's pace.
--- @param speed number the speed at pace 1.0
function pace(speed) return speed * paceScale end

--- The direction from the current actor to the nearest tank (straight down when no tank is in play).
function aimAtCrew()
    return aim(iNearestPlayer())
end

--- Fires n shots spread evenly around a centre direction (the nearest tank by default).
--- @param image number bullet picture, from cell()
--- @param n number how many shots
--- @param spread number degrees between neighbours
--- @param speed number speed at pace 1.0
--- @param appear number frames of harmless fade-in
--- @param centre number direction of the middle of the fan (default: aimAtCrew())
function fan(image, n, spread, speed, appear, centre)
    centre = centre or aimAtCrew()
    local first = centre - spread * (n - 1) / 2
    for i = 0, n - 1 do
        createSimpleBullet(image, first + i * spread, pace(speed), appear)
    end
end

--- Fires n shots evenly round the full circle.
--- @param image number bullet picture, from cell()
--- @param n number how many shots
--- @param speed number speed at pace 1.0
--- @param offset number direction of the first shot
--- @param appear number frames of harmless fade-in
function ring(image, n, speed, offset, appear)
    for i = 0, n - 1 do
        createSimpleBullet(image, offset + i * 360 / n, pace(speed), appear)
    end
end

--- Fires a ring from a point beside the current actor.
--- @param image number bullet picture, from cell()
--- @param dx number offset of the point from the actor, in pixels
--- @param dy number offset of the point from the actor, in pixels
--- @param n number how many shots
--- @param speed number speed at pace 1.0
--- @param offset number direction of the first shot
--- @param appear number frames of harmless fade-in
function ringAt(image, dx, dy, n, speed, offset, appear)
    for i = 0, n - 1 do
        createSimpleBullet(image, dx, dy, offset + i * 360 / n, pace(speed), appear)
    end
end

--- Sets off a cluster of explosions on the current actor, for something large.
--- @param lift number pixels per unit of height the blast shows above the actor's ground point (default 10; 0 on the ground point)
--- @param wide boolean a wider cluster that closes with a burst
function bigBlast(lift, wide)
    local x, y = getX(), getY() - (lift or 10) * getZ()
    if wide then
        createEffect(FX_BLAST, x, y)
        createEffect(FX_BLAST, x - 22, y - 12)
        createEffect(FX_BLAST, x + 20, y + 10)
        createEffect(FX_BLAST, x + 6, y - 24)
        createEffect(FX_BURST, x, y)
        return
    end
    createEffect(FX_BLAST, x, y)
    createEffect(FX_BLAST, x - 20, y - 12)
    createEffect(FX_BLAST, x + 18, y + 10)
    createEffect(FX_BLAST, x + 6, y - 22)
end

--- Gives the current actor a hit circle of its own, so a machine fights the same whether or not its picture could be loaded.
--- @param radius number the circle's radius in pixels
function body(radius)
    addMover(0, 0, 9, radius)
end

--- Moves the current actor a share of the way toward a point (call it every frame to ease in).
--- @param x number the point
--- @param y number the point
--- @param share number the part of the distance covered this frame, 0 to 1
function easeTo(x, y, share)
    setPos(getX() + (x - getX()) * share, getY() + (y - getY()) * share)
end

--- A number held between two bounds.
--- @param v number the number
--- @param lo number the lower bound
--- @param hi number the upper bound
function clamp(v, lo, hi)
    if v < lo then return lo end
    if v > hi then return hi end
    return v
end

--- The nearest tank's x, kept within lo and hi; fallback when no tank is in play.
--- @param lo number the least x
--- @param hi number the greatest x
--- @param fallback number the x without a tank
function nearestCrewX(lo, hi, fallback)
    local p = iNearestPlayer()
    if p < 0 then return fallback end
    return math.max(lo, math.min(hi, getX(p)))
end

--- Turns the current machine round before it passes left or right, for a machine that walks to and fro along a row.
--- @param left number it turns right below this x
--- @param right number it turns left above this x
function turnBetween(left, right)
    if getX() < left then setAngle(0) elseif getX() > right then setAngle(180) end
end
