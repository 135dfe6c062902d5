table.sort({3, 1, 2}, function(a, b) debug.setlocal("2", 1, {}) debug.getlocal("2", 1) return a < b end)
