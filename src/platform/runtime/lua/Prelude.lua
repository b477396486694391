-- The part of the runtime that is written in Lua: classes, `require`, and the limits of the standard library.
-- `host` holds the functions of Library.cpp, which record what the host needs of a declaration.
local host, fullOs = ...
local error, ipairs, next, pairs, rawget, rawlen, rawset, select, getmetatable, tostring, type, xpcall =
    error, ipairs, next, pairs, rawget, rawlen, rawset, select, getmetatable, tostring, type, xpcall
local setmetatable = setmetatable

---- The standard library ----

dofile, loadfile, string.dump = nil, nil, nil
os = { time = fullOs.time, clock = fullOs.clock, date = fullOs.date, difftime = fullOs.difftime }
debug = { traceback = host.traceback }

local loadAnything = load
function load(text, name, _, ...) return loadAnything(text, name, "t", ...) end

function print(...)
  local texts = table.pack(...)
  for index = 1, texts.n do texts[index] = tostring(texts[index]) end
  host.info(table.concat(texts, "\t"))
end

-- A coroutine takes turns with other threads, and is aborted, as the thread that resumes it does.
local resume, create, close = coroutine.resume, coroutine.create, coroutine.close
function coroutine.resume(thread, ...)
  host.adopt(thread)
  return resume(thread, ...)
end
local function raiseOrReturn(thread, succeeded, ...)
  if not succeeded then error(host.noteWrappedFailure(thread, (...)), 0) end
  return ...
end
function coroutine.wrap(body)
  local thread = create(body)
  return function(...)
    host.adopt(thread)
    return raiseOrReturn(thread, resume(thread, ...))
  end
end
function coroutine.close(thread)
  host.adopt(thread)
  return close(thread)
end

---- Classes ----

-- A class is a table that holds its own names, as any table does; its metatable finds the rest in its bases, and
-- makes objects. Its objects share a metatable of their own, which finds their members in the class and hands each
-- operator to what the class holds under the operator's name at that moment.
local byName, byClass = {}, {}  -- The record of each class, also of a base that is only named so far.
local Declaration = {}          -- The metatable of what `property`, `field` and `bind` give.
local pendingClickPaths
local function doNothing() end
local Root = { ctor = doNothing }  -- Below every class, so that `Base.ctor(self)` works for any base.

local function addLineage(record, lineage)
  if lineage[record] then return lineage end
  lineage[record], lineage[#lineage + 1] = true, record
  for _, base in ipairs(record.bases) do addLineage(base, lineage) end
  return lineage
end

-- The metatable of a class's objects is the shell's, so these are refused with the class's name.
local kRefused = { __gc = true, __mode = true, __metatable = true, __name = true }
-- Names whose first assignment makes a class's objects look further than the class: properties and indexers, and
-- the class's own `__index` and `__newindex`.
local function isAccessor(name)
  return type(name) == "string" and (name:find("^[gs]et_") ~= nil or name == "__index" or name == "__newindex")
end

-- The host reads a class's names with one look-up as long as that runs no function: no accessors, and one base at
-- most all the way down. Neither comes back once gone.
local function lookupRunsCode(record)
  if record.runsCode then return end
  record.runsCode = true
  host.lookupRunsCode(record.handle)
  for _, heir in ipairs(record.heirs) do lookupRunsCode(heir) end
end

-- Objects of a class without accessors find their members in the class itself, at Lua's full speed.
local function useAccessors(record)
  if record.hasAccessors then return end
  record.hasAccessors = true
  lookupRunsCode(record)
  local class, name = record.class, record.name
  function record.metatable.__index(object, key)
    local member = class[key]
    if member ~= nil then return member end
    if type(key) == "string" then
      local getter = class["get_" .. key]
      if type(getter) == "function" then return getter(object) end
    elseif type(class.get_Item) == "function" then
      return class.get_Item(object, key)
    end
    local index = class.__index
    if type(index) == "function" then return index(object, key) end
    if index ~= nil then return index[key] end
  end
  function record.metatable.__newindex(object, key, value)
    if type(key) == "string" then
      local setter = class["set_" .. key]
      if type(setter) == "function" then return setter(object, value) end
      if type(class["get_" .. key]) == "function" then error(name .. "." .. key .. " cannot be written", 2) end
    elseif type(class.set_Item) == "function" then
      return class.set_Item(object, key, value)
    end
    local newindex = class.__newindex
    if type(newindex) == "function" then return newindex(object, key, value) end
    if newindex ~= nil then newindex[key] = value return end
    rawset(object, key, value)
  end
  for _, heir in ipairs(record.heirs) do useAccessors(heir) end
end

-- What `event` of Lua's operators finds on a value: for an object, what its class holds under that name now.
local function metamethodOf(value, event)
  local metatable = getmetatable(value)
  if byClass[metatable or false] then return metatable[event] end
  if type(metatable) == "table" then return rawget(metatable, event) end
end

-- As Lua asks for an operator of two operands: the first one's, then the second's.
local function binary(event, failure)
  return function(a, b)
    local handler = metamethodOf(a, event)
    if handler == nil then handler = metamethodOf(b, event) end
    if handler == nil then return failure(a, b) end
    return handler(a, b)
  end
end
local function unary(event, failure)
  return function(a, ...)
    local handler = getmetatable(a)[event]
    if handler == nil then return failure(a, ...) end
    return handler(a, ...)
  end
end
local function fails(text) return function() error("attempt to " .. text, 3) end end
local function compareFails(a, b)
  if type(a) == type(b) then error("attempt to compare two " .. type(a) .. " values", 3) end
  error("attempt to compare " .. type(a) .. " with " .. type(b), 3)
end
local kOperators = {
  __eq = binary("__eq", function() return false end),
  __lt = binary("__lt", compareFails),
  __le = binary("__le", compareFails),
  __concat = binary("__concat", fails("concatenate a table value")),
  __call = unary("__call", fails("call a table value")),
  __close = unary("__close", doNothing),
  __len = unary("__len", rawlen),
  __pairs = unary("__pairs", function(a) return next, a, nil end),
  __unm = unary("__unm", fails("perform arithmetic on a table value")),
  __bnot = unary("__bnot", fails("perform bitwise operation on a table value")),
}
for _, event in ipairs({ "__add", "__sub", "__mul", "__div", "__mod", "__pow", "__idiv" }) do
  kOperators[event] = binary(event, fails("perform arithmetic on a table value"))
end
for _, event in ipairs({ "__band", "__bor", "__bxor", "__shl", "__shr" }) do
  kOperators[event] = binary(event, fails("perform bitwise operation on a table value"))
end
local function toText(object)
  local class = getmetatable(object)
  local handler = class.__tostring
  if handler ~= nil then return handler(object) end
  local toString = object.ToString
  if type(toString) == "function" then return toString(object) end
  return byClass[class].name
end

-- A name holds one value, as in any table: assigning it again replaces the value, and no declaration is kept of it
-- but its field's type or the click paths of `onClick`, which stay with the name through a patch.
local function declare(record, name, value)
  if getmetatable(value) == Declaration then
    if not value.typeName then
      local interface, plain = name:match("^(.-)([^.]*)$")
      if value.get then declare(record, interface .. "get_" .. plain, value.get) end
      if value.set then declare(record, interface .. "set_" .. plain, value.set) end
      return
    end
    value = host.declareField(record.handle, name, value.typeName, value.isList, value.path)
  end
  if kRefused[name] then
    error("The class " .. record.name .. " cannot set " .. name .. ": the shell keeps its objects' metatable.", 3)
  end
  if type(value) == "function" then
    if pendingClickPaths and type(name) == "string" then host.declareClicks(record.handle, name, pendingClickPaths) end
    pendingClickPaths = nil
  end
  rawset(record.class, name, value)
  if isAccessor(name) then useAccessors(record) end
end

-- With several bases, a name is looked for in each in turn, nearest first and depth first.
local function lookInBases(bases)
  return function(_, key)
    for _, base in ipairs(bases) do
      local value = base.class[key]
      if value ~= nil then return value end
    end
  end
end

local function recordNamed(name)
  if byName[name] then return byName[name] end
  local class = {}
  local record = { name = name, class = class, handle = host.newClass(name, class), bases = {}, heirs = {} }
  -- The host finds the handle in the first slot of an object's metatable, and in the second of a class's.
  local metatable = { record.handle, __index = class, __metatable = class, __tostring = toText }
  for event, forward in pairs(kOperators) do metatable[event] = forward end
  record.metatable = metatable
  record.classMetatable = {
    false, record.handle,
    __index = Root,
    __metatable = "class",
    __tostring = function() return name end,
    __newindex = function(_, key, value) declare(record, key, value) end,
    __call = function(_, ...)
      local object = setmetatable({}, metatable)
      class.ctor(object, ...)
      return object
    end,
  }
  setmetatable(class, record.classMetatable)
  byName[name], byClass[class] = record, record
  return record
end

local function nameOf(anyType)
  if type(anyType) == "string" then return anyType end
  return byClass[anyType] and byClass[anyType].name or host.nameOfType(anyType)
end

function class(name, ...)
  if type(name) ~= "string" then error("a class needs a name", 2) end
  local record, bases, handles = recordNamed(name), {}, {}
  for index = 1, select("#", ...) do
    bases[index] = recordNamed(nameOf((select(index, ...))))
    handles[index] = bases[index].handle
  end
  host.declareClass(record.handle, table.unpack(handles))
  record.bases, record.isDeclared = bases, true
  if #bases == 1 then
    record.classMetatable.__index = bases[1].class
  elseif #bases > 1 then
    record.classMetatable.__index = lookInBases(bases)
  end
  if #bases > 1 then lookupRunsCode(record) end
  for _, base in ipairs(bases) do
    base.heirs[#base.heirs + 1] = record
    if base.hasAccessors then useAccessors(record) end
    if base.runsCode then lookupRunsCode(record) end
  end
  return record.class, bases[1] and bases[1].class
end

function _G.setmetatable(value, metatable)
  if byClass[value] then
    error("The class " .. byClass[value].name .. " keeps its own metatable; set __index, __newindex or another "
          .. "metamethod on the class itself.", 2)
  end
  return setmetatable(value, metatable)
end

function property(accessors) return setmetatable({ get = accessors.get, set = accessors.set }, Declaration) end

function field(ofType)
  local isList = type(ofType) == "table" and not byClass[ofType]
  return setmetatable({ typeName = nameOf(isList and ofType[1] or ofType), isList = isList }, Declaration)
end

function bind(path, ofType)
  if type(path) ~= "string" then error("bind needs a path", 2) end
  return setmetatable({ typeName = nameOf(ofType), isList = false, path = path }, Declaration)
end

function onClick(...) pendingClickPaths = type((...)) == "table" and (...) or { ... } end

function typeof(value)
  if type(value) == "table" then return byClass[getmetatable(value) or false] and getmetatable(value) or nil end
  if byName[value] and byName[value].isDeclared then return byName[value].class end
  return host.findType(value)
end

function is(value, ofType)
  if type(value) == "userdata" then return host.objectIs(value, nameOf(ofType)) end
  local record = byClass[getmetatable(value) or false]
  return record ~= nil and addLineage(record, {})[byName[nameOf(ofType)] or false] == true
end

---- The module's scripts ----

local scripts, results, running = {}, {}, {}

local function run(path)
  if results[path] ~= nil then return results[path] end
  if running[path] then error(path .. " is required while it runs, or after it has failed", 0) end
  running[path] = true
  local result = scripts[path]((path:gsub("%.lua$", ""):gsub("/", ".")), path)
  results[path] = result == nil or result
  return results[path]
end

function require(name)
  local path = name:gsub("%.", "/") .. ".lua"
  if not scripts[path] then error("the module has no script " .. path, 2) end
  return run(path)
end

-- A script that fails is logged, and the others still run.
local function start()
  local paths = {}
  for path in pairs(scripts) do paths[#paths + 1] = path end
  table.sort(paths)
  for _, path in ipairs(paths) do
    if not running[path] then
      local succeeded, failure = xpcall(run, host.captureFailure, path)
      if not succeeded then host.failure(failure) end
      pendingClickPaths = nil
    end
  end
  for name, record in pairs(byName) do
    if not record.isDeclared and record.heirs[1] and not host.isHostName(name) then
      host.warning(record.heirs[1].name .. " derives from " .. name .. ", which neither a script nor the host declares.")
    end
  end
end

return {
  scripts = scripts,
  start = start,
  tostring = tostring,
  equals = function(a, b) return a == b end,
  precedes = function(a, b) return a < b end,
  get = function(object, name) return object[name] end,
  set = function(object, name, value) object[name] = value end,
}
