#pragma once

#include <string>
#include <vector>

#include "platform/canvas/controls/Selectable.h"
#include "platform/canvas/graphics/TextGraphic.h"

namespace Zarn::Platform {

/// Picks one of several texts from a list that a click opens above everything else. The list needs no template: its
/// rows look like the drop-down itself. It is the child "List", with the rows "Option0" and so on in "View/Content".
class DropDown : public Selectable, public ClickHandler {
public:
    Ref<CanvasText> captionText;  ///< Shows the chosen option.
    Event<int> onValueChanged;

    std::vector<std::string> options() const { return m_options; }
    void set_options(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    /// Also goes back to value 0, without an event.
    void ClearOptions();

    /// The chosen option's position; a value outside the list means its nearer end.
    int value() const;
    void set_value(int value);
    void SetValueSilently(int value);

    bool isOpen() const { return static_cast<bool>(m_list); }
    void Show();
    void Hide();

    void OnClick(const PointerEventPtr& /*event*/) override { OnSubmit(); }

    static void Describe(TypeBuilder<DropDown>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnSubmit() override;

private:
    Ref<RectNode> MakeScrollingRows(Color background);
    void AddRow(const Ref<RectNode>& content, int index, Color background);

    std::vector<std::string> m_options;
    int m_value = 0;  ///< As it was given: the options may be set after it.
    Ref<RectNode> m_list;
};

}  // namespace Zarn::Platform
