#include "ControlDump.h"

#include "ExtCtrls.h"
#include "JsonObject.h"
#include "QtBridge.h"
#include "StdCtrls.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

namespace kvr {
namespace {

// The name of the control's own class without its namespace, as the
// framework names classes ("TLabel").
std::string ClassName(const TControl& control) {
    const char* mangled = typeid(control).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void AddText(JsonObject& object, const TControl& control) {
    if (const auto* edit = dynamic_cast<const TEdit*>(&control)) {
        object.Add("text", edit->Text());
    } else if (const auto* combo = dynamic_cast<const TComboBox*>(&control)) {
        object.Add("text", combo->Text());
    } else {
        object.Add("caption", control.Caption());
    }
}

void AddShape(JsonObject& object, const TControl& control) {
    const auto* shape = dynamic_cast<const TShape*>(&control);
    if (shape == nullptr) {
        return;
    }
    object.Add("penColor", ColorToRGB(shape->Pen()->Color()))
        .Add("penWidth", shape->Pen()->Width())
        .AddText("penStyle", shape->Pen()->Style() == psClear ? "psClear" : "psSolid")
        .Add("brushColor", ColorToRGB(shape->Brush()->Color()))
        .AddText("brushStyle", shape->Brush()->Style() == bsClear ? "bsClear" : "bsSolid");
}

std::string ControlJson(const TControl& control, int left, int top) {
    const TFont& font = *control.Font();
    JsonObject object;
    object.Add("name", control.Name())
        .AddText("class", ClassName(control))
        .Add("parent", control.Parent()->Name())
        .Add("left", left)
        .Add("top", top)
        .Add("width", control.Width())
        .Add("height", control.Height())
        .AddBool("visible", control.Visible())
        .AddBool("enabled", control.Enabled());
    AddText(object, control);
    object.Add("fontName", font.Name())
        .Add("fontSize", font.Size())
        .AddBool("fontBold", (font.Style() & fsBold) != 0)
        .Add("fontColor", ColorToRGB(font.Color()))
        .Add("color", ColorToRGB(control.Color()));
    AddShape(object, control);
    return object.Text();
}

// Appends the controls on `parent`, whose client area starts at (originX,
// originY) of the root's client area, and everything on them.
void AppendControls(std::string& array, const TWinControl& parent, int originX, int originY) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl& control = *parent.Controls(i);
        const int left = originX + control.Left();
        const int top = originY + control.Top();
        array += array.size() == 1 ? "" : ",";
        array += ControlJson(control, left, top);
        if (const auto* inner = dynamic_cast<const TWinControl*>(&control)) {
            const int inset = ui::Access::ClientInset(*inner);
            AppendControls(array, *inner, left + inset, top + inset);
        }
    }
}

} // namespace

std::string ControlDumpJson(const TWinControl& root, std::string_view leadingFields) {
    std::string controls = "[";
    AppendControls(controls, root, 0, 0);
    controls += "]";
    return JsonObject()
        .AddMembers(leadingFields)
        .Add("clientWidth", root.ClientWidth())
        .Add("clientHeight", root.ClientHeight())
        .AddRaw("controls", controls)
        .Text();
}

bool WriteControlDump(const TWinControl& root, const std::filesystem::path& file,
                      std::string_view leadingFields) {
    const std::string json = ControlDumpJson(root, leadingFields);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    out.close();
    return !out.fail();
}

} // namespace kvr
