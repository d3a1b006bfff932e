// The control dump, read back with Qt's JSON parser.
#include "platform/ControlDump.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/core/Exception.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A form with a panel in a panel, a label, a shape and an edit.
class Dump : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetName("FDump");
        form->SetBounds(0, 0, 300, 200);
        form->SetBorderWidth(4); // the root's own inset is not part of its client coordinates
        outer = Make<TPanel>("POuter", form.get(), 20, 30, 200, 120);
        outer->SetColor(RGB(140, 169, 217));
        inner = Make<TPanel>("PInner", outer, 5, 6, 100, 80);
        deep = Make<TLabel>("LDeep", inner, 7, 8, 0, 0);
        deep->SetCaption("Mądra żaba"_a);
        deep->Font()->SetName("Arial");
        deep->Font()->SetSize(14);
        deep->Font()->SetStyle(fsBold);
        deep->Font()->SetColor(clRed);
        quoted = Make<TLabel>("LQuoted", form.get(), 10, 160, 0, 0);
        quoted->SetCaption("Powiedz \"tak\" \\ wav\\pytania\n\x01");
        quoted->Hide();
        frame = Make<TShape>("ShFrame", form.get(), 2, 3, 50, 40);
        frame->Pen()->SetColor(clLime);
        frame->Pen()->SetWidth(6);
        frame->Brush()->SetStyle(bsClear);
        edit = Make<TEdit>("ETempo", form.get(), 230, 10, 40, 21);
        edit->SetText("12");
        edit->SetEnabled(false);
        auto* embedded = Make<TForm>("FEmbedded", form.get(), 150, 100, 60, 50);
        embedded->SetBorderWidth(3); // an inner form's inset does count
        Make<TLabel>("LEmbedded", embedded, 1, 2, 0, 0);
    }
    template <class T>
    T* Make(const char* name, TWinControl* parent, int left, int top, int width, int height) {
        auto* control = new T(form.get());
        control->SetName(name);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
    static QJsonObject Parse(const std::string& json) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
        return document.object();
    }
    static QJsonObject ControlNamed(const QJsonObject& dump, const char* name) {
        for (const auto& control : dump["controls"].toArray()) {
            if (control.toObject()["name"].toString() == QLatin1String(name)) {
                return control.toObject();
            }
        }
        ADD_FAILURE() << "no control " << name;
        return {};
    }

    std::unique_ptr<TForm> form;
    TPanel* outer = nullptr;
    TPanel* inner = nullptr;
    TLabel* deep = nullptr;
    TLabel* quoted = nullptr;
    TShape* frame = nullptr;
    TEdit* edit = nullptr;
};

} // namespace

TEST_F(Dump, StartsWithTheCallersFieldsThenTheRootsClientSize) {
    const std::string json = kvr::ControlDumpJson(*form, R"("state":4,"stateName":"stAnswer")");
    EXPECT_EQ(
        json.rfind(R"({"state":4,"stateName":"stAnswer","clientWidth":300,"clientHeight":200,"controls":[)",
                   0),
        0u)
        << json;
    EXPECT_EQ(json.back(), '}');
    const QJsonObject dump = Parse(json);
    EXPECT_EQ(dump["stateName"].toString(), "stAnswer");
    EXPECT_EQ(Parse(kvr::ControlDumpJson(*form))["clientWidth"].toInt(), 300);
    EXPECT_EQ(kvr::ControlDumpJson(*form).rfind(R"({"clientWidth":)", 0), 0u);
    for (const char* broken : {R"("state":)", R"("state":4,)", "state"}) {
        EXPECT_THROW(kvr::ControlDumpJson(*form, broken), Exception) << broken;
    }
}

TEST_F(Dump, ListsEveryControlInChildOrderDepthFirstInTheRootsCoordinates) {
    const QJsonObject dump = Parse(kvr::ControlDumpJson(*form));
    // Graphic controls come before the windowed ones of the same parent.
    const QJsonArray controls = dump["controls"].toArray();
    QStringList names;
    for (const auto& control : controls) {
        names << control.toObject()["name"].toString();
    }
    EXPECT_EQ(names, (QStringList{"LQuoted", "ShFrame", "POuter", "PInner", "LDeep", "ETempo", "FEmbedded",
                                  "LEmbedded"}));
    EXPECT_EQ(ControlNamed(dump, "LEmbedded")["left"].toInt(), 150 + 3 + 1);
    EXPECT_EQ(ControlNamed(dump, "LEmbedded")["top"].toInt(), 100 + 3 + 2);

    const QJsonObject label = ControlNamed(dump, "LDeep");
    EXPECT_EQ(label["class"].toString(), "TLabel");
    EXPECT_EQ(label["parent"].toString(), "PInner");
    EXPECT_EQ(label["left"].toInt(), 20 + 5 + 7);
    EXPECT_EQ(label["top"].toInt(), 30 + 6 + 8);
    EXPECT_EQ(label["width"].toInt(), deep->Width());
    EXPECT_EQ(label["height"].toInt(), deep->Height());
    EXPECT_EQ(label["caption"].toString(), QString::fromUtf8("Mądra żaba"));
    EXPECT_EQ(label["fontName"].toString(), "Arial");
    EXPECT_EQ(label["fontSize"].toInt(), 14);
    EXPECT_TRUE(label["fontBold"].toBool());
    EXPECT_EQ(label["fontColor"].toInt(), clRed);
    EXPECT_EQ(label["color"].toInt(), ColorToRGB(clBtnFace)) << "system colours are resolved";
    EXPECT_FALSE(label.contains("penColor"));

    EXPECT_EQ(ControlNamed(dump, "POuter")["parent"].toString(), "FDump");
    EXPECT_EQ(ControlNamed(dump, "POuter")["color"].toInt(), RGB(140, 169, 217));
    EXPECT_EQ(ControlNamed(dump, "POuter")["class"].toString(), "TPanel");
}

TEST_F(Dump, EscapesTextsAndGivesFlagsShapesAndEdits) {
    const QJsonObject dump = Parse(kvr::ControlDumpJson(*form));
    const QJsonObject label = ControlNamed(dump, "LQuoted");
    EXPECT_EQ(label["caption"].toString(), QString::fromUtf8("Powiedz \"tak\" \\ wav\\pytania\n\x01"));
    EXPECT_FALSE(label["visible"].toBool());
    EXPECT_TRUE(label["enabled"].toBool());

    const QJsonObject shape = ControlNamed(dump, "ShFrame");
    EXPECT_EQ(shape["class"].toString(), "TShape");
    EXPECT_EQ(shape["penColor"].toInt(), clLime);
    EXPECT_EQ(shape["penWidth"].toInt(), 6);
    EXPECT_EQ(shape["penStyle"].toString(), "psSolid");
    EXPECT_EQ(shape["brushColor"].toInt(), clWhite);
    EXPECT_EQ(shape["brushStyle"].toString(), "bsClear");

    const QJsonObject text = ControlNamed(dump, "ETempo");
    EXPECT_EQ(text["class"].toString(), "TEdit");
    EXPECT_EQ(text["text"].toString(), "12");
    EXPECT_FALSE(text.contains("caption"));
    EXPECT_FALSE(text["enabled"].toBool());
    EXPECT_TRUE(text["visible"].toBool());
}

TEST_F(Dump, IsWrittenToAFileOrSaysItCouldNotBe) {
    kvrtest::TempDir dir;
    ASSERT_TRUE(kvr::WriteControlDump(*form, dir / "0001-4.json", R"("state":4)"));
    EXPECT_EQ(kvrtest::ReadBytes(dir / "0001-4.json"), kvr::ControlDumpJson(*form, R"("state":4)"));
    EXPECT_FALSE(kvr::WriteControlDump(*form, dir / "missing" / "0002-4.json"));
}
