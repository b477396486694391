#include "script/DelegateTable.h"

namespace Zarn {
namespace {

using enum DelegateRow::Kind;

constexpr DelegateRow kRows[] = {
    {Method, "Boolean"},
    {Converter, "Boolean"},  // Event listener
    {Function, "", "Float"},
    {Function, "DictionaryEntry", "String"},
    {Function, "Int32, Int32", "Int32"},
    {Method, "UIScrollDragChild"},
    {Method, "InfiniteListChild"},
    {Method, "Bytes"},
    {Method, "Float"},
    {Method, "Int32"},
    {Method, "Int64"},
    {Method, "SceneObject"},
    {Method, "Sprite"},
    {Method, "Texture"},
    {Method, "UIILBase"},
    {Method, "String, Int32"},
    {Method, "Vector2"},
    {Method, "UIBase"},
    {Method, "ILDictionary<SceneObject,Int32>"},
    {Method, "Int32, SceneObject"},
    {Method, "String"},
    {Method, "AsyncOperation"},
    {Method, "Color"},
    {Converter, "Float"},  // Event listener
    {Method, "PointerEvent"},
    {Method, "ScriptObject"},
    {Function, "Vector2", "Vector3"},
    {Method, "Int32, String"},
    {Method, "Object"},
    {Method, "Int32, Node"},
    {Method, "List<Int32>, List<Node>"},
    {Method, "List<Int32>"},
    {Method, "List<Any>"},
    {Method, "TrackEntry"},
    {Method, "TrackEntry, AnimationEvent"},
    {Method, "Any, Any"},
    {Method, "String, String, LogKind"},
    {Converter, "String"},                      // Event listener
    {Converter, ""},                            // Thread entry
    {Converter, "Vector2"},                     // Event listener
    {Converter, "Boolean"},                     // Event listener
    {Converter, "Int32"},                       // Event listener
    {Converter, "String, String, LogKind"},     // Log hook
    {Converter, "TrackEntry, AnimationEvent"},  // Track event listener
    {Converter, "TrackEntry"},                  // Track listener
    {Converter, "Vector2", "Vector3"},          // MoveDelegate
    {Converter, "Float"},                       // Tween setter
    {Converter, "", "Float"},                   // Tween getter
    {Converter, "Int32, Int32", "Int32"},       // Comparison
    {Converter, "Int32"},                       // Tween callback
    {Converter, ""},                            // Event listener
    {Converter, ""},                            // Tween callback
    {Method, "Any"},
    {Converter, "Object"},  // Action
    {Method, "Callback()"},
    {Converter, "Callback()"},  // Action
    {Method, "IEnumerator"},
    {Converter, "IEnumerator"},  // Action
    {Function, "", "Color"},
    {Converter, "", "Color"},  // Tween getter
    {Converter, "Color"},      // Tween setter
    {Function, "ScriptObject, ScriptObject", "Int32"},
    {Converter, "ScriptObject, ScriptObject", "Int32"},  // Comparison
    {Function, "", "Int64"},
    {Converter, "", "Int64"},  // Tween getter
    {Converter, "Int64"},      // Tween setter
    {Function, "", "UInt64"},
    {Converter, "", "UInt64"},  // Tween getter
    {Converter, "UInt64"},      // Tween setter
    {Function, "", "Int32"},
    {Converter, "", "Int32"},  // Tween getter
    {Converter, "Int32"},      // Tween setter
    {Function, "", "UInt32"},
    {Converter, "", "UInt32"},  // Tween getter
    {Converter, "UInt32"},      // Tween setter

    // What else script-facing members take.
    {Method, "Bundle"},
    {Method, "HotUpdateMgr.HotState, Int32, Int32, String"},
    {Method, "NetworkManager.NetworkState"},
    {Method, "Vector3"},
    {Function, "", "Vector2"},
    {Function, "", "Vector3"},
};

}  // namespace

std::span<const DelegateRow> DelegateTable() {
    return kRows;
}

}  // namespace Zarn
