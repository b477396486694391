/*
 * Gives each registered component type a template in which its saved fields differ from their
 * defaults, then loads it in a running engine and checks that the fields survive. TemplateWriter
 * reads the fields by reflection and produces two things side by side, the JSON to write and what
 * each field must read back. WriteProbes packs all the templates into one package before the
 * engine starts, and Run instantiates them one at a time. A new component is thus covered without
 * a test of its own; the tables record the exceptions, each of which needs an entry by type or
 * field name.
 */
#include <map>
#include <set>

#include "content/loading/ResourceMgr.h"
#include "pack/GameSource.h"
#include "platform/base/Files.h"
#include "platform/reflect/Members.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/Views.h"
#include "platform/reflect/json/JsonMapper.h"
#include "support/UITest.h"
#include "ui/binding/ComponentBind.h"

namespace Zarn::Testing {
namespace {

/// Components that cannot stand in a template of their own, each with the reason.
const std::map<std::string, std::string> kCannotStandAlone{
    {"Component", "the base of all others: a template names what derives from it"},
    {"Main", "the entry: it runs the whole start-up, hot update and servers included (tests/core/StartupTest.cpp)"},
};

/// Panels that need most of their built-in template: they are given all of it but their own fields.
const std::set<std::string> kBuiltInParts{"UIGMTools"};

/// What a component's template must hold beside it: components on its object, and children. The probe adds them to
/// every node that holds such a component.
const std::map<std::string, std::string> kTemplateNeeds{
    {"EMapBuilding", R"({"children": [{"name": "Style", "SpriteRenderer": {}}, {"name": "Name", "WorldText": {}}]})"},
    {"EMapGrid", R"({"children": [{"name": "Type", "SpriteRenderer": {}}, {"name": "Cursor"}, {"name": "BG"},
                                  {"name": "OffSet"}]})"},
    {"EMapGround", R"({"fields": {"m_wayObj": "Way"}, "children": [{"name": "Style", "SpriteRenderer": {}},
                                    {"name": "WayState", "WorldText": {}}, {"name": "Way"}]})"},
    {"InfiniteListChild", R"({"UIContentSizeFitter": {}})"},
    {"Semicircle", R"({"children": [{"name": "PosNode"}]})"},
    {"Shot", R"({"CanvasRawImage": {}})"},
    {"UIForward", R"({"children": [{"name": "NormalMask"}, {"name": "WaitMask"}]})"},
    {"UITextOutline", R"({"CanvasText": {}})"},
    {"test", R"({"children": [{"name": "View", "RectNode": {"sizeDelta": [100, 100]}, "ScrollView": {"content": "List"},
                               "children": [{"name": "List", "RectNode": {}, "InfiniteList": {"m_ChildPrb": "Item"},
                                             "children": [{"name": "Item", "RectNode": {"sizeDelta": [100, 20]},
                                                           "InfiniteListChild": {}, "UIContentSizeFitter": {},
                                                           "CanvasImage": {}}]}]}]})"},
};

/// Components without a rectangle of their own that lay out what lies on a canvas.
const std::set<std::string> kOnCanvas{"RoundLayout", "test"};

/// Fields that a component sets itself as it starts, so that what the template wrote does not stay, with the reason.
const std::map<std::string, std::string> kFieldsItSets{
    {"EMapBuilding.m_name", "its child Name"},
    {"EMapBuilding.m_style", "its child Style"},
    {"EMapGrid.m_bg", "its child BG"},
    {"EMapGrid.m_cursor", "its child Cursor"},
    {"EMapGrid.m_offSet", "its child OffSet"},
    {"EMapGrid.m_typeSp", "its child Type"},
    {"EMapGround.m_style", "its child Style"},
    {"EMapGround.m_wayState", "its child WayState"},
    {"LanguageImage.m_Language", "the language last applied"},
    {"LanguageText.m_Language", "the language last applied"},
    {"RoundAnimaton.enabled", "it steps only between Play and Stop"},
    {"UI2DRawImage.color", "it shows the render view of its layer"},
    {"UI2DRawImage.texture", "it shows the render view of its layer"},
    {"UIRawImageAnim.uvRect", "it shows one cell of its sheet at a time"},
};

/// Components that do their work as they start and then remove themselves.
const std::map<std::string, std::string> kGoneOnceStarted{
    {"DontDestroy", "keeps its object across scene loads and is done"},
};

/// Fields, by component or by the class that declares them, that a template cannot set, each with the reason.
const std::map<std::string, std::string> kFieldsLeftOut{
    {"Camera.targetTexture", "render textures are made at run time; no file makes one"},
    {"RectNode.localPosition", "the anchored position, written after it, places the same node"},
};

/// The asset that a field of each asset type refers to.
const std::map<std::string, std::string> kAssetOfType{
    {"Texture", "Dot"}, {"Sprite", "DotSprite"},   {"AudioClip", "Beep"},     {"Material", "Glow"},
    {"Font", "Face"},   {"AnimationSet", "Moves"}, {"SkeletonData", "Bones"},
};

// A file's name up to its first dot is the asset name that kAssetOfType gives. The one font is not
// here, since WriteProbes takes it from the installed fonts. The animation and skeleton each hold
// a state called Probe, the text that string fields get.
const TestPackage::SourceFiles kAssets{
    {"bundles/probe/Dot.png", PngFile(4, 4, Color::white())},
    {"bundles/probe/DotSprite.sprite.json", R"({"texture": "Dot"})"},
    {"bundles/probe/Beep.wav", WavFile(0.1)},
    {"bundles/probe/Glow.material.json", R"({"shader": "Additive"})"},
    {"bundles/probe/Moves.animation.json", R"({"default": "Probe", "states": {"Probe": {"tracks": []}}})"},
    {"bundles/probe/Bones.skeleton.json",
     R"({"bones": [{"name": "body"}], "slots": [], "animations": {"Probe": {"bones": {}}}})"},
};

// Fields of these types are written as a path to a node and read back as an object of the copy;
// other engine objects are assets and are written by name.
bool LiesInTrees(const Type& type) {
    return &type == &TypeOf<SceneObject>() || type.IsA(TypeOf<Component>());
}

/// Abstract bases, and bases that only their derived classes construct, cannot.
bool CanBeAdded(const Type& type) {
    // Node and RectNode have no maker of their own, because they come with a scene object, yet a
    // template may name them.
    return type.shape().makeTracked != nullptr || &type == &TypeOf<Node>() || &type == &TypeOf<RectNode>();
}

/// What a field must read back.
struct Expected {
    Value value;                     ///< Data, compared as JSON; or an asset, compared by name.
    std::string path;                ///< Else a node, scene object or component of the copy, at this path.
    std::vector<Expected> elements;  ///< Else a list of objects.
    bool isList = false;
};

/// Writes a template of one component with each of its fields set to a value that differs from its default.
class TemplateWriter {
public:
    explicit TemplateWriter(const Type& type) : m_type(type) {}

    // Fills `expected` with one entry for each field that goes into the template. The fields must
    // be done first, as ValueFor notes in m_holders which children the references need, and only
    // then can those children be written.
    Json Write(std::map<const Field*, Expected>& expected) {
        const Ref<SceneObject> scratch = SceneObject::CreateTemplate("Scratch");
        // A fresh component supplies the defaults to differ from. A node is not added but taken
        // from the object, which already has one or is made to have a rectangle.
        const Ref<Component> fresh = &m_type == &TypeOf<Node>()       ? Ref<Component>(scratch->node())
                                     : &m_type == &TypeOf<RectNode>() ? Ref<Component>(scratch->RequireRectNode())
                                                                      : scratch->AddComponent(m_type);
        Json fields = Json::Object();
        for (const Field* field : m_type.fields()) {
            // An exception may name the class that declares the field, which covers all derived
            // classes, or this one component. Either entry leaves the field out of both the
            // template and the check.
            if (!field->isSaved() || kFieldsLeftOut.contains(field->owner->name() + "." + field->name) ||
                kFieldsLeftOut.contains(m_type.name() + "." + field->name))
                continue;
            Expected wanted;
            // The switch is written as on, so that the component runs.
            const bool isSwitch = field->owner == &TypeOf<Component>() && field->name == "enabled";
            // For the switch a false is passed as the present value, so flipping it writes true.
            fields.Set(field->name, ValueFor(field->type, isSwitch ? Value(false) : field->Get(fresh), wanted));
            expected.emplace(field, std::move(wanted));
        }
        Object::DestroyImmediate(scratch);

        std::vector<Json> children;
        for (const auto& [name, type] : m_holders) {
            Json child = Json::Object({{"name", name}});
            // A child for a scene object or a plain node needs only its name. Any other holder
            // gets its component with the needs of that type, because it runs as well and would
            // fail without them.
            if (type && type != &TypeOf<Node>()) AddWithNeeds(child, *type, Json::Object());
            children.push_back(std::move(child));
        }
        Json root = Json::Object({{"name", "Probe"}, {"children", Json::Array(std::move(children))}});
        // Comes after the children are set, since the needs of the component are appended to that
        // list.
        AddWithNeeds(root, m_type, std::move(fields));
        return root;
    }

    /// Which of the fields that it writes the component must keep. A bound field takes what lies at its path.
    static bool Keeps(const Type& type, const Field& field) {
        // Such fields are still written, to show that a template may name them; only the reading
        // back is skipped.
        return !kFieldsItSets.contains(type.name() + "." + field.name) && !field.FindAttribute<ComponentBind>();
    }

private:
    // Puts the component into the node together with what the tables say it needs. The needs may
    // hold "fields", "children" and further components, and each of the three is merged in its own
    // way.
    static void AddWithNeeds(Json& node, const Type& type, Json fields) {
        const auto needs = kTemplateNeeds.find(type.name());
        Json parts = needs == kTemplateNeeds.end() ? Json::Object() : Json::Parse(needs->second);
        if (kBuiltInParts.contains(type.name())) {
            const Json builtIn =
                Json::Parse(Files::Read(SourcePath("sample/resources/ui") / (type.name() + ".template.json")));
            for (const auto& [key, value] : builtIn.members()) {
                // The name stays Probe, and the panel's own fields stay those that the writer
                // chose; all else comes from the built-in template.
                if (key != "name" && key != type.name()) parts.Set(key, value);
            }
        }
        if (const Json* needed = parts.Find("fields")) {
            for (const auto& [name, value] : needed->members()) {
                // A needed field only fills a gap. A probed EMapGround keeps the path that the
                // writer gave m_wayObj, while one that is merely a holder has no fields and gets
                // "Way".
                if (!fields.Find(name)) fields.Set(name, value);
            }
        }
        node.Set(type.name(), std::move(fields));
        for (const auto& [key, value] : parts.members()) {
            if (key == "fields") continue;
            if (key != "children") {
                node.Set(key, value);
                continue;
            }
            std::vector<Json> children;
            // Children are added to those present. Setting the list afresh would drop the holders
            // that the probe's own fields point to.
            if (const Json* present = node.Find("children"))
                children.assign(present->elements().begin(), present->elements().end());
            children.insert(children.end(), value.elements().begin(), value.elements().end());
            node.Set("children", Json::Array(std::move(children)));
        }
    }

    // Gives the JSON to write for a field of this type and fills `expected` with what must come
    // back. `current` is the default to differ from, and is null where there is none, as for the
    // key of a map.
    Json ValueFor(TypeUse use, const Value& current, Expected& expected) {
        const Type& type = *use.type;
        switch (type.kind()) {
            case TypeKind::Bool: {
                const bool flipped = !current.As<bool>();
                expected.value = flipped;
                return flipped;
            }
            case TypeKind::Integer: {
                const std::int64_t now = current.IsNull() ? 0 : current.ToInteger(type);
                // Counts up by one, but down at the top of the range: a byte of 0 becomes 1 and
                // one of 255 becomes 254. A negative number turns huge in the unsigned comparison
                // and so counts down as well, from -1 to -2.
                const std::int64_t next = static_cast<std::uint64_t>(now) < type.shape().most ? now + 1 : now - 1;
                expected.value = Value::OfInteger(type, next);
                return next;
            }
            case TypeKind::Real: {
                const double now = current.IsNull() ? 0 : current.ToReal();
                // A default of 1 becomes 0.5 and 30 becomes 15; zero, which halving would not
                // change, becomes 0.5. Halving keeps the digits of a binary number, so nothing is
                // rounded on the way through a float.
                const double next = now == 0 ? 0.5 : now / 2;
                expected.value = Value::OfReal(type, next);
                return next;
            }
            // The text is not arbitrary: the language table has an entry Probe, the loaded script
            // a class Probe, and the animation and skeleton a state Probe. A component that looks
            // its text up as it starts therefore finds something.
            case TypeKind::Text: expected.value = std::string("Probe"); return "Probe";
            case TypeKind::Enum: return NextEnumerator(type, current, expected);
            case TypeKind::List: return ListFor(type, expected);
            case TypeKind::Map: {
                // The map gets a single entry, and its value is built here to be compared as a
                // whole. The key's JSON must be text, as it becomes the name of a JSON member.
                const MapView map(type.shape().makeEmpty());
                Expected key;
                Expected element;
                const Json keyJson = ValueFor(type.shape().key, {}, key);
                const Json elementJson = ValueFor(type.shape().element, {}, element);
                map.Set(key.value, element.value);
                expected.value = map.value();
                return Json::Object({{keyJson.AsString(), elementJson}});
            }
            default: return ClassFor(type, current, expected);
        }
    }

    Json NextEnumerator(const Type& type, const Value& current, Expected& expected) {
        const auto& enumerators = type.enumerators();
        std::size_t index = 0;
        while (index < enumerators.size() && enumerators[index].number != current.ToInteger(type)) ++index;
        // Steps to the following enumerator and wraps at the end: with three of them, index 2
        // gives 3 % 3, which is 0. The template holds the name while the field must read back the
        // number.
        const Type::Enumerator& next = enumerators[(index + 1) % enumerators.size()];
        expected.value = Value::OfInteger(type, next.number);
        return next.name;
    }

    Json ListFor(const Type& type, Expected& expected) {
        const TypeUse element = type.shape().element;
        // References can only be checked once the copy exists, so such a list is kept as one
        // expectation for each element. A list of data is built here and compared whole.
        if (element.type->IsA(TypeOf<Object>())) {
            expected.isList = true;
            std::vector<Json> elements;
            for (int count = 0; count < 2; ++count)
                elements.push_back(ValueFor(element, {}, expected.elements.emplace_back()));
            return Json::Array(std::move(elements));
        }
        const ListView list(type.shape().makeEmpty());
        std::vector<Json> elements;
        for (int count = 0; count < 2; ++count) {
            Expected one;
            // No element exists to differ from, so the type's default value stands in for one.
            elements.push_back(ValueFor(element, element.type->DefaultValue(false), one));
            list.Add(one.value);
        }
        expected.value = list.value();
        return Json::Array(std::move(elements));
    }

    Json ClassFor(const Type& type, const Value& current, Expected& expected) {
        // The counter moves only for fields of this most general type. The first such field of a
        // component gets a scene object, the second an asset, the third a scene object again.
        if (&type == &TypeOf<Object>() && m_anyObjects++ % 2 != 0) {
            // A field that takes anything gets a scene object and an asset in turn.
            expected.value = kAssetOfType.at("Texture");
            return expected.value.As<std::string>();
        }
        if (&type == &TypeOf<Object>()) {
            expected.path = HolderOf(TypeOf<SceneObject>());
            // The field would take an asset's name as well as a path, so the leading "./" marks
            // this text as a path.
            return "./" + expected.path;
        }
        if (LiesInTrees(type)) {
            expected.path = HolderOf(type);
            return expected.path;
        }
        if (type.IsA(TypeOf<Object>())) {
            const auto asset = kAssetOfType.find(type.name());
            // A field of a new asset type stops here. It needs an entry in kAssetOfType and a file
            // of that name among the probe's assets.
            if (asset == kAssetOfType.end()) throw Error("No asset is made for fields of type " + type.name());
            expected.value = asset->second;
            return asset->second;
        }
        if (&type == &TypeOf<Color>()) {
            // Each pair of hex digits is a channel out of 255: 33 is 51, or 0.2; 66 is 102, or
            // 0.4; 99 is 153, or 0.6; and CC is 204, or 0.8.
            expected.value = Color{0.2f, 0.4f, 0.6f, 0.8f};
            return "#336699CC";
        }
        if (&type == &TypeOf<Vector2>()) {
            expected.value = Vector2{0.25f, 0.75f};
            return Json::Array({0.25, 0.75});
        }
        if (&type == &TypeOf<Vector3>()) {
            expected.value = Vector3{0.25f, 0.5f, 0.75f};
            return Json::Array({0.25, 0.5, 0.75});
        }
        if (&type == &TypeOf<Quaternion>()) {
            // The template gives a rotation as angles in degrees, so the same angles are turned
            // into a quaternion for the comparison.
            expected.value = Quaternion::Euler({0, 0, 30});
            return Json::Array({0, 0, 30});
        }
        if (&type == &TypeOf<Rect>()) {
            expected.value = Rect{0.25f, 0.25f, 0.5f, 0.5f};
            return Json::Array({0.25, 0.25, 0.5, 0.5});
        }
        // A record: each of its own fields set in turn.
        const Value record = current.IsNull() ? type.DefaultValue(false) : type.shape().copy(current.data());
        Json fields = Json::Object();
        // Each part differs from its own present value and is set in the copied record too. Parts
        // that are not saved keep what they had, so the record as a whole is what must read back.
        for (const Field* field : type.fields()) {
            if (!field->isSaved()) continue;
            Expected part;
            fields.Set(field->name, ValueFor(field->type, field->Get(record), part));
            field->Set(record, part.value);
        }
        expected.value = record;
        return fields;
    }

    /// The child that holds a component of `type`, or is such a node or scene object.
    std::string HolderOf(const Type& type) {
        const Type* concrete = &type;
        // An abstract type cannot stand on a child, so the first registered type that derives from
        // it and can be added takes its place.
        if (!CanBeAdded(type)) {
            for (const Type* each : TypeRegistry::All()) {
                if (each->IsA(type) && CanBeAdded(*each)) {
                    concrete = each;
                    break;
                }
            }
        }
        const std::string name = "Ref" + concrete->name();
        // The name comes from the type, so fields of the same type share one child, and adding it
        // again changes nothing. A null type means that the child itself is wanted, as a scene
        // object.
        m_holders.emplace(name, concrete == &TypeOf<SceneObject>() ? nullptr : concrete);
        return name;
    }

    const Type& m_type;
    // Filled while the fields are written and read when the children are, so a writer serves for
    // one template.
    std::map<std::string, const Type*> m_holders;
    int m_anyObjects = 0;
};

class ComponentTemplatesTest : public UITest {
protected:
    struct Probe {
        const Type* type;
        std::map<const Field*, Expected> expected;
    };

    /// Every component type but those that cannot stand alone, each in a template named "Probe" and its type.
    std::vector<Probe> WriteProbes() {
        TestPackage::SourceFiles files = kAssets;
        package.Add({{"app.json", R"({"identifier": "dev.zarn.fixture", "version": "1.0", "buildCode": 1,
                                     "firstScene": "Blank", "font": "wqy-microhei"})"}});
        // The packer finds the installed font that the app names.
        const Pack::GameSource source(package.order.source);
        // The file is called Face but keeps the extension of the font that was found, as that may
        // differ from one machine to another.
        files["bundles/probe/Face" + source.font->file.extension().string()] = source.font->bytes;
        // The language manager's table, and a script class for the component bridge.
        files["tables/text_en.json"] = R"({"records": [{"textId": "Probe", "text1": "Probe"}]})";

        std::vector<Probe> probes;
        // Types come from the registry, so a newly registered component is probed without a change
        // here. All templates must be in `files` before Start, which is called once for the whole
        // set.
        for (const Type* type : TypeRegistry::All()) {
            if (!type->IsA(TypeOf<Component>()) || !CanBeAdded(*type) || kCannotStandAlone.contains(type->name()))
                continue;
            Probe& probe = probes.emplace_back(Probe{type, {}});
            files["bundles/probe/Probe" + type->name() + ".template.json"] =
                TemplateWriter(*type).Write(probe.expected).Dump();
        }
        Start(files);
        scripts.Load({{"Probe.lua", "class('Probe')"}});
        canvas = MakeCanvas();
        return probes;
    }

    void Check(const Expected& expected, const Value& actual, const Ref<SceneObject>& copy) {
        if (expected.isList) {
            const ListView list(actual);
            ASSERT_EQ(list.Count(), static_cast<int>(expected.elements.size()));
            // Each element is checked as a field of its own would be, by path or by asset name.
            for (int index = 0; index < list.Count(); ++index) Check(expected.elements[index], list.Get(index), copy);
        } else if (!expected.path.empty()) {
            // The path is followed from the copy, so a reference that still led into the template
            // it was made from would not be equal.
            const Ref<Node> node = copy->node()->Find(expected.path);
            ASSERT_TRUE(node) << expected.path;
            const Type& type = *actual.type();
            const Value wanted = &type == &TypeOf<SceneObject>() ? Value(node->sceneObject())
                                                                 : Value(node->sceneObject()->GetComponent(type));
            EXPECT_TRUE(actual.Equals(wanted)) << expected.path;
        } else if (const std::string* asset = expected.value.TryGet<std::string>();
                   asset && actual.type()->IsA(TypeOf<Object>())) {
            // A text field also expects a string but holds no engine object, so it goes on to the
            // comparison as JSON. Only here does the string mean an asset's name.
            ASSERT_FALSE(actual.IsNull());
            EXPECT_EQ(actual.As<Ref<Object>>()->name(), *asset);
        } else {
            EXPECT_EQ(JsonMapper::Write(actual).Dump(), JsonMapper::Write(expected.value).Dump());
        }
    }

    /// Instantiates the probe's template, where its component needs to be, and steps a few frames.
    void Run(const Probe& probe) {
        const Ref<SceneObject> source = ResourceMgr::Inst().LoadAsset<SceneObject>("Probe" + probe.type->name());
        ASSERT_TRUE(source);
        // A component with a rectangle, or one listed in kOnCanvas, is placed under the canvas.
        // The others stand at the root of the scene.
        const bool onCanvas = source->node().As<RectNode>() || kOnCanvas.contains(probe.type->name());
        const Ref<SceneObject> copy = Object::Instantiate(source, onCanvas ? Ref<Node>(canvas->node()) : nullptr);
        // The fields are read only after these frames, so a component that overwrites one as it
        // starts or updates is caught, unless kFieldsItSets excuses it.
        engine.Frames(3);

        if (const auto gone = kGoneOnceStarted.find(probe.type->name()); gone != kGoneOnceStarted.end()) {
            EXPECT_FALSE(copy->GetComponent(*probe.type)) << gone->second;
        } else {
            const Ref<Component> component = copy->GetComponent(*probe.type);
            ASSERT_TRUE(component);
            for (const auto& [field, expected] : probe.expected) {
                SCOPED_TRACE(field->name);
                if (TemplateWriter::Keeps(*probe.type, *field)) Check(expected, field->Get(component), copy);
            }
        }
        // The frame that follows lets the destruction run its course, so an error raised on the
        // way out is logged before the caller takes this probe's log.
        Object::Destroy(copy);
        engine.Frame();
    }

    Ref<Canvas> canvas;
};

// The log is emptied after each probe, so an error is reported under the component that caused it
// and does not spill over to the next.
TEST_F(ComponentTemplatesTest, EveryComponentLoadsFromATemplateRunsAndKeepsItsFields) {
    for (const Probe& probe : WriteProbes()) {
        SCOPED_TRACE(probe.type->name());
        Run(probe);
        for (const LogKind kind : {LogKind::Error, LogKind::Assert, LogKind::Exception})
            EXPECT_THAT(log.Take(kind), IsEmpty());
    }
}

}  // namespace
}  // namespace Zarn::Testing
