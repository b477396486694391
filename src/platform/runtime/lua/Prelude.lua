-- The part of the runtime that is written in Lua: classes, `require`, and the limits of the standard library.
-- `host` holds the functions of Library.cpp, which mirror each declaration for the host's look-ups.
local host, fullOs = ...
local error, ipairs, pairs, rawset, select, setmetatable, getmetatable, tostring, type, xpcall =
    error, ipairs, pairs, rawset, select, setmetatable, getmetatable, tostring, type, xpcall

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

local byName, byClass = {}, {}  -- The record of each class, also of a base that is only named so far.
local Declaration = {}          -- The metatable of what `property`, `field` and `bind` give.
local pendingClickPaths
local function doNothing() end

local function addLineage(record, lineage)
  if lineage[record] then return lineage end
  lineage[record], lineage[#lineage + 1] = true, record
  for _, base in ipairs(record.bases) do addLineage(base, lineage) end
  return lineage
end

-- What `name` means on a class, as in a table: the value of the nearest class that sets it.
local function resolve(record, name)
  for _, ancestor in ipairs(addLineage(record, {})) do
    if ancestor.values[name] ~= nil then return ancestor.values[name] end
  end
  return name == "ctor" and doNothing or nil
end

-- Objects of a class without properties or an indexer find their members in a plain table, at Lua's full speed.
local function useAccessors(record)
  local members, getters, setters = record.members, record.getters, record.setters
  function record.metatable.__index(object, key)
    local member = members[key]
    if member ~= nil then return member end
    if getters[key] then return getters[key](object) end
    if type(key) ~= "string" and members.get_Item then return members.get_Item(object, key) end
  end
  function record.metatable.__newindex(object, key, value)
    if setters[key] then return setters[key](object, value) end
    if getters[key] then error(record.name .. "." .. key .. " cannot be written", 2) end
    if type(key) ~= "string" and members.set_Item then return members.set_Item(object, key, value) end
    rawset(object, key, value)
  end
end

local kOwnEvents = { __index = true, __newindex = true, __metatable = true }

local function refresh(record, name)
  local member = resolve(record, name)
  record.members[name] = member
  if type(name) == "string" then
    local accessor, property = name:match("^([gs]et)_(.+)")
    if accessor then
      local accessors = accessor == "get" and record.getters or record.setters
      accessors[property] = type(member) == "function" and member or nil
      if accessors[property] then useAccessors(record) end
    elseif name:find("^__") and not kOwnEvents[name] then
      record.metatable[name] = member
    end
  end
  for _, heir in ipairs(record.heirs) do refresh(heir, name) end
end

-- A name holds one value, as in any table: a later assignment replaces the earlier one, whatever either takes.
local function assign(record, name, value, parameterCount)
  if type(name) == "string" then
    if type(value) == "function" then
      host.declareMethod(record.handle, name, value, pendingClickPaths, parameterCount)
      pendingClickPaths = nil
    else
      host.forgetMethod(record.handle, name, value ~= nil)
    end
  end
  record.values[name] = value
  refresh(record, name)
end

local function declare(record, name, value)
  if getmetatable(value) == Declaration then
    if not value.typeName then
      local interface, plain = name:match("^(.-)([^.]*)$")
      if value.get then assign(record, interface .. "get_" .. plain, value.get, 0) end
      if value.set then assign(record, interface .. "set_" .. plain, value.set, 1) end
      return
    end
    value = host.declareField(record.handle, name, value.typeName, value.isList, value.path)
  end
  assign(record, name, value)
end

local function recordNamed(name)
  if byName[name] then return byName[name] end
  local class, members = {}, { ctor = doNothing }
  local record = { name = name, class = class, handle = host.newClass(name, class, members), members = members,
                   bases = {}, heirs = {}, values = {}, getters = {}, setters = {} }
  -- The host finds the handle in the first slot of an object's metatable, and in the second of a class's.
  local metatable = { record.handle, __index = members, __metatable = class }
  function metatable.__tostring(object) return members.ToString and members.ToString(object) or name end
  record.metatable = metatable
  setmetatable(class, {
    false, record.handle,
    __index = members,
    __metatable = "class",
    __tostring = function() return name end,
    __newindex = function(_, key, value) declare(record, key, value) end,
    __call = function(_, ...)
      local object = setmetatable({}, metatable)
      members.ctor(object, ...)
      return object
    end,
  })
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
  for _, base in ipairs(bases) do
    base.heirs[#base.heirs + 1] = record
    for member in pairs(base.members) do refresh(record, member) end
  end
  return record.class, bases[1] and bases[1].class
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
