/*
 * Finds an `InfiniteList` below its own object on the first frame, gives it a painter for its
 * items and starts it.
 */
#include "ui/widgets/lists/InfiniteListDemo.h"

#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/widgets/lists/InfiniteList.h"

namespace Zarn {
namespace {

template <class T>
Ref<T> FirstBelow(const Component& root) {
    const std::vector<Ref<T>> found = root.sceneObject()->GetComponentsInChildren<T>();
    return found.empty() ? nullptr : found.front();
}

// Odd indexes turn white and even ones black, so rows 0, 1 and 2 come out black, white, black.
void Stripe(const Ref<InfiniteListChild>& item) {
    FirstBelow<CanvasImage>(*item)->set_color(item->index() % 2 != 0 ? Color::white() : Color::black());
}

}  // namespace

void test::OnFirstFrame() {
    const Ref<InfiniteList> list = FirstBelow<InfiniteList>(*this);
    // Set before `Initialize`, so that an item shown during that call is painted too.
    list->onVisible = &Stripe;
    list->Initialize(3, 10, true);
}

void test::Describe(TypeBuilder<test>& type) {
    type.Base<Component>();
}

}  // namespace Zarn
