-- The libraries a script may use, and a few of their edges.
local t = {}
for i = 1, 20 do t[#t + 1] = math.random(i) end
table.sort(t, function(a, b) return a > b end)
local s = string.format("%5.2f %d %s", 1.5, 7, "x") .. string.rep("ab", 3)
s = s:gsub("a", function(c) return c:upper() end)
for w in string.gfind("a bb ccc", "%a+") do s = s .. w end
local co = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b end)
co(1) co(2)
local ok, err = pcall(error, {code = 1})
local f = loadstring("return ...")
f(1, 2, 3)
bit.band(0xff, 0x0f) bit.lshift(1, 31)
os.time() os.date("%Y-%m-%d") os.clock()
table.getn(t) math.mod(7, 3)
setmetatable({}, {__index = function(_, k) return k end}).x = 1
function stage_OnStart() end
function stage_OnStep() end
function stage_OnVanish() end
