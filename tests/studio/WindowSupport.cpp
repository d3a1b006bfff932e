#include "WindowSupport.h"

#include "studio/PicturePrep.h"

#include "platform/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace studiotest {

void App() {
    kvr::ui::EnsureQtApplication();
}

void Shoot(QWidget& widget, const char* name) {
    widget.show();
    QApplication::processEvents();
    fs::create_directories(KVR_SCREENSHOTS);
    ASSERT_TRUE(widget.grab().save(QString::fromStdString((fs::path(KVR_SCREENSHOTS) / name).string())));
}

StudioWindow::Paths PathsIn(const kvrtest::TempDir& dir) {
    return {KVR_DEMO_CONTAINER, dir / "studio", KVR_BIN_DIR};
}

std::string Picture(QColor colour) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(colour);
    return studio::PreparePicture(image).jpeg;
}

} // namespace studiotest
