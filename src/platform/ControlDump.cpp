#include "ControlDump.h"

#include "ExtCtrls.h"
#include "QtBridge.h"
#include "StdCtrls.h"
#include "core/Exception.h"
#include "core/Json.h"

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

void AddText(Json& object, const TControl& control) {
    if (const auto* edit = dynamic_cast<const TEdit*>(&control)) {
        object["text"] = edit->Text();
    } else if (const auto* combo = dynamic_cast<const TComboBox*>(&control)) {
        object["text"] = combo->Text();
    } else {
        object["caption"] = control.Caption();
    }
}

void AddShape(Json& object, const TControl& control) {
    const auto* shape = dynamic_cast<const TShape*>(&control);
    if (shape == nullptr) {
        return;
    }
    object["penColor"] = ColorToRGB(shape->Pen()->Color());
    object["penWidth"] = shape->Pen()->Width();
    object["penStyle"] = shape->Pen()->Style() == psClear ? "psClear" : "psSolid";
    object["brushColor"] = ColorToRGB(shape->Brush()->Color());
    object["brushStyle"] = shape->Brush()->Style() == bsClear ? "bsClear" : "bsSolid";
}

Json ControlJson(const TControl& control, int left, int top) {
    const TFont& font = *control.Font();
    Json object = {{"name", control.Name()},
                   {"class", ClassName(control)},
                   {"parent", control.Parent()->Name()},
                   {"left", left},
                   {"top", top},
                   {"width", control.Width()},
                   {"height", control.Height()},
                   {"visible", control.Visible()},
                   {"enabled", control.Enabled()}};
    AddText(object, control);
    object["fontName"] = font.Name();
    object["fontSize"] = font.Size();
    object["fontBold"] = (font.Style() & fsBold) != 0;
    object["fontColor"] = ColorToRGB(font.Color());
    object["color"] = ColorToRGB(control.Color());
    AddShape(object, control);
    return object;
}

// Appends the controls on `parent`, whose client area starts at (originX,
// originY) of the root's client area, and everything on them.
void AppendControls(Json& array, const TWinControl& parent, int originX, int originY) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl& control = *parent.Controls(i);
        const int left = originX + control.Left();
        const int top = originY + control.Top();
        array.push_back(ControlJson(control, left, top));
        if (const auto* inner = dynamic_cast<const TWinControl*>(&control)) {
            const int inset = ui::Access::ClientInset(*inner);
            AppendControls(array, *inner, left + inset, top + inset);
        }
    }
}

// The caller's members as an object; they are written by code, so members
// that do not read as JSON are a fault of the caller.
Json LeadingObject(std::string_view members) {
    Json object = Json::parse("{" + std::string(members) + "}", nullptr, false);
    if (!object.is_object()) {
        throw Exception(AnsiString::FromUtf8("control dump: the leading fields are no JSON members: " +
                                             std::string(members)));
    }
    return object;
}

} // namespace

std::string ControlDumpJson(const TWinControl& root, std::string_view leadingFields) {
    Json controls = Json::array();
    AppendControls(controls, root, 0, 0);
    Json dump = LeadingObject(leadingFields);
    dump["clientWidth"] = root.ClientWidth();
    dump["clientHeight"] = root.ClientHeight();
    dump["controls"] = std::move(controls);
    return JsonText(dump);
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
