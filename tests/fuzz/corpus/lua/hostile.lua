-- What hostile scripts try; each must end in a Lua error or nothing.
pcall(function() return io.popen("true") end)
pcall(io.open, "/etc/passwd")
pcall(io.open, "../x", "w")
pcall(package.loadlib, "libc.so.6", "system")
pcall(require, "ffi")
pcall(load, string.dump(function() end))
pcall(debug.getupvalue, loadstring, 1)
pcall(debug.getregistry)
local function nest(n) local co = coroutine.wrap(function() return nest(n + 1) end) return co() end
pcall(nest, 1)
local function g() return (string.gsub("a", "a", function() return g() end)) end
pcall(g)
keep = newproxy(true)
getmetatable(keep).__gc = function() collected = true end
function stage_OnStart() error("refused") end
function stage_OnStep() end
function stage_OnVanish() end
