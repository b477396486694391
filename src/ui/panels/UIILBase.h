#pragma once

#include "ui/panels/UIBase.h"

namespace Zarn {

/// The panel of a template that has none of its own. It forwards to the script class of the panel's name, whose
/// methods are all optional. What they raise is logged, and the panel operation goes on.
class UIILBase : public UIBase {
public:
    void Init() override;
    void Open() override { CallScript("OnOpen", {Value(m_openParmCache)}); }
    void Close() override { CallScript("OnClose"); }
    void Clear() override;

    static void Describe(TypeBuilder<UIILBase>& type);

private:
    void CallScript(const char* method, std::initializer_list<Value> arguments = {});

    Value m_hotUIHandle;
};

}  // namespace Zarn
