-- What each page of the gallery does. A function gets the root node of its page, freshly made from the template.
local pages = {}

local function get(node, path, type)
  return node:Find(path):GetComponent(type)
end

local function say(page, text)
  get(page, "Status", CanvasText).text = text
end

local function onButton(page, path, handler)
  get(page, path, Button).onClick:Add(handler)
end

-- An active copy of a hidden template, beside it.
local function copyOf(template)
  local copy = Object.Instantiate(template, template.parent)
  copy.sceneObject:SetActive(true)
  return copy
end

function pages.Controls(page)
  local slider = get(page, "Slider", Slider)
  local bar = get(page, "Progress", UITweenProgress)
  local roll = get(page, "Number", NumberRoll)
  local number = get(page, "Number", CanvasText)
  roll.interval = 0.6
  roll.onChanged = function(value) number.text = tostring(value) end
  bar.progressCompleted = function() say(page, "The bar is full") end

  local function follow(value)
    bar:SetTargetProgress(value)
    roll:SetTargetValue(math.floor(value * 10000))
  end
  slider.onValueChanged:Add(follow)
  follow(slider.value)

  get(page, "Toggle", Toggle).onValueChanged:Add(function(on) slider.interactable = on end)
  get(page, "Input", InputField).onEndEdit:Add(function(text) say(page, "You typed: " .. text) end)
  get(page, "Choice", DropDown).onValueChanged:Add(function(index) say(page, "You chose option " .. index) end)
end

function pages.List(page)
  local stripes = { Color("#1A2338"), Color("#26314E") }
  local list = get(page, "View/Content", InfiniteList)
  list.onVisible = function(item)
    local extra = item.index % 3 == 2 and "\nThis one has a second line" or ""
    get(item.node, "Label", CanvasText).text = "Row " .. item.index .. extra
    item:GetComponent(CanvasImage).color = stripes[item.index % 2 + 1]
  end
  list:Initialize(1000000, 20, false)
end

function pages.Carousel(page)
  local carousel = get(page, "View", LoopList)
  carousel.onRefreshItem = function(items)
    for position = 0, items.Count - 1 do
      get(items:GetKey(position).node, "Card/Label", CanvasText).text = tostring(items:GetValue(position))
    end
  end
  carousel:RefreshList(5)
  carousel:ResetPos()
  carousel.onSelectItem = function(index) say(page, "Card " .. index .. " is selected") end
  onButton(page, "Last", function() carousel:Last(1) end)
  onButton(page, "Next", function() carousel:Next(1) end)
end

function pages.Grid(page)
  local grid = get(page, "View/Content", UISuperLayoutGroup)
  local template = grid.node:Find("Item")
  local shown, spare = {}, {}
  grid.onInvisible = function(cells)
    for position = 0, cells.Count - 1 do
      local cell = cells[position]
      shown[cell].sceneObject:SetActive(false)
      table.insert(spare, shown[cell])
      shown[cell] = nil
    end
  end
  grid.onVisible = function(cells)
    for position = 0, cells.Count - 1 do
      local cell = cells[position]
      local item = table.remove(spare) or copyOf(template)
      item.sceneObject:SetActive(true)
      get(item, "Label", CanvasText).text = tostring(cell)
      grid:SetChildPos(item, cell)
      shown[cell] = item
    end
  end
  grid:SpawnList(100000)
end

function pages.Drag(page)
  local phases = { [0] = "Picked up", "Moving", "Dropped" }
  local disc = get(page, "Home", UIObjectDrag)
  disc.onDrag = function(phase) say(page, phases[phase]) end
  disc.onClick = function() say(page, "That was a click") end

  get(page, "Pad", UIDrag).onDrag:Add(function(event)
    say(page, string.format("The pointer is at %.0f, %.0f", event.position.x, event.position.y))
  end)

  for number = 1, 9 do
    local card = copyOf(page:Find("View/Content/Item"))
    card.name = "Card" .. number
    get(card, "Label", CanvasText).text = tostring(number)
  end
  get(page, "View", UIScrollDrag).onEndDrag = function(card) say(page, card.name .. " was let go") end
end

function pages.Layouts(page)
  local dots = page:Find("Followers")
  local followers = {}
  for index = 0, dots.childCount - 1 do table.insert(followers, dots:GetChild(index)) end
  get(page, "Ring", RoundAnimaton):Play(followers, 0.5)

  for _ = 1, 5 do copyOf(page:Find("Slant/Row")) end
  Layout.RebuildNow(page:Find("Slant"))
  get(page, "Slant", TiltLayout):RefreshLayout()
  for _ = 1, 20 do copyOf(page:Find("View/Content/Row")) end
end

function pages.Text(page)
  get(page, "Links", UIRichTextClick).onClick = function(link)
    get(page, "Outlined", UITextOutline).OutlineColor = Color(link)
    get(page, "Group", TextGroup).text = link
  end
  onButton(page, "Language", function()
    LanguageMgr.Inst:SetLanguage(LanguageMgr.Inst.language % 3 + 1)
  end)
end

function pages.Images(page)
  local gray = get(page, "Sample", UIGrayColor)
  onButton(page, "Gray", function() gray.isGray = not gray.isGray end)
  onButton(page, "Sprite", function()
    local group = get(page, "Sample/Group", ImageGroup)
    group.sprite = gray:GetComponent(TextureReference):GetSpriteByName("galleryBadge_en")
    group.color = Color.white
    gray:GetComponent(ObjectReference):GetObject(CanvasText, "Plain").text = group.sprite.name
  end)
end

return pages
