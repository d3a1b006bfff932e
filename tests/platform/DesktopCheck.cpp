// What a desktop makes of the patient's screen, a borderless maximised form,
// under a Wayland compositor (tests/support/with-weston.sh):
//   desktop_check screen OUTDIR
//     The form covers the whole output, the desktop shell's panel too, and a
//     dialog the form opens and a message box show above it. The screen is
//     read back from the compositor (weston's screenshooter: what a person
//     sees), not from the form's own painting: OUTDIR/desktop-*.png.
//   desktop_check keys
//     Prints "ready" once the form is up, then the key codes of the keys a
//     person presses, through the compositor (xdotool on weston's seat), one
//     line each, until Esc or 20 s.
#include "platform/Forms.h"
#include "platform/QtMessageBox.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"
#include "platform/core/MessageService.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <string>

namespace {

constexpr TColor kFormColour = RGB(125, 210, 164);
constexpr TColor kDialogColour = RGB(200, 40, 40);
constexpr int kEsc = 27;

// Events for a while, so that the compositor has what was painted.
void Settle(int ms = 400) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        kvr::uitest::Flush();
        QThread::msleep(20);
    }
}

int failures = 0;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

// The compositor's picture of the whole output, kept as OUTDIR/NAME.png.
QImage Shoot(const QString& folder, const QString& name) {
    QDir dir(folder);
    for (const QString& old : dir.entryList({"wayland-screenshot-*.png"})) {
        dir.remove(old);
    }
    QProcess shooter;
    shooter.setWorkingDirectory(folder);
    shooter.start("weston-screenshooter", {});
    const bool shot = shooter.waitForFinished(10000) && shooter.exitCode() == 0;
    const QStringList pictures = dir.entryList({"wayland-screenshot-*.png"});
    Check(shot && !pictures.isEmpty(), "weston-screenshooter took the output");
    if (pictures.isEmpty()) {
        return {};
    }
    const QString kept = dir.filePath(name + ".png");
    QFile::remove(kept);
    QFile::rename(dir.filePath(pictures.first()), kept);
    return QImage(kept);
}

bool Colour(const QImage& shot, int x, int y, TColor expected) {
    const QColor seen = shot.pixelColor(x, y);
    return RGB(seen.red(), seen.green(), seen.blue()) == expected;
}

// How many samples below the panel's band have `colour`, or (`other`) not.
int Samples(const QImage& shot, TColor colour, bool other) {
    int count = 0;
    for (int y = 40; y < shot.height(); y += 4) {
        for (int x = 0; x < shot.width(); x += 4) {
            count += Colour(shot, x, y, colour) != other ? 1 : 0;
        }
    }
    return count;
}

// weston's desktop shell keeps its panel along the top edge; the pointer may
// stand in the top left corner.
void CheckCovered(const QImage& shot) {
    Check(shot.width() == Screen->Width() && shot.height() == Screen->Height(),
          "the screenshot is the output");
    Check(Colour(shot, 60, 4, kFormColour) && Colour(shot, shot.width() - 4, 16, kFormColour) &&
              Colour(shot, shot.width() / 2, shot.height() - 4, kFormColour),
          "the form covers the whole output, the panel too");
}

// A dialog the patient's screen opens, made as the tempo dialog is.
void ShowDialogOver(TForm& screen, const QString& folder) {
    TForm dialog(&screen);
    dialog.SetBounds(0, 0, 200, 185);
    dialog.SetPosition(poScreenCenter);
    dialog.SetBorderStyle(bsDialog);
    dialog.SetCaption("Przyspieszenie");
    dialog.SetColor(kDialogColour);
    kvr::uitest::Post([&] {
        Settle();
        Check(Samples(Shoot(folder, "desktop-dialog"), kDialogColour, false) > 500,
              "the dialog shows above the full screen");
        dialog.SetModalResult(mrCancel);
    });
    dialog.ShowModal();
}

void ShowMessageOver(const QString& folder) {
    QtMessageBox box;
    kvr::InstallMessageSink(&box);
    kvr::uitest::Post([&] {
        Settle();
        Check(Samples(Shoot(folder, "desktop-message"), kFormColour, true) > 500,
              "a message box shows above the full screen");
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* message = qobject_cast<QMessageBox*>(window)) {
                message->accept();
            }
        }
    });
    MessageBox("Wyników treningu nie można zapisać."_a, "Kelvorium");
    kvr::InstallMessageSink(nullptr);
}

int CheckScreen(TForm& screen, const QString& folder) {
    QDir().mkpath(folder);
    Check(screen.ClientWidth() == Screen->Width() && screen.ClientHeight() == Screen->Height(),
          "the form has the size of the output");
    CheckCovered(Shoot(folder, "desktop-full-screen"));
    // Shown modally, as the exercise window is during a training.
    kvr::uitest::Post([&] {
        ShowDialogOver(screen, folder);
        ShowMessageOver(folder);
        screen.SetModalResult(mrCancel);
    });
    screen.ShowModal();
    std::printf("output %d x %d, form %d x %d; %d failed\n", Screen->Width(), Screen->Height(),
                screen.ClientWidth(), screen.ClientHeight(), failures);
    return failures == 0 ? 0 : 1;
}

int PrintKeys(TForm& screen) {
    bool done = false;
    screen.SetKeyPreview(true);
    screen.OnKeyDown = [&done](TComponent*, unsigned short& key, TShiftState) {
        if (key != 0) {
            std::printf("%u\n", static_cast<unsigned>(key));
            std::fflush(stdout);
        }
        done = done || key == kEsc;
    };
    std::printf("ready\n");
    std::fflush(stdout);
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 20000) {
        Settle(50);
    }
    return done ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "screen" && mode != "keys") {
        std::fprintf(stderr, "usage: desktop_check screen OUTDIR | desktop_check keys\n");
        return 2;
    }
    TForm screen(nullptr);
    screen.SetBorderStyle(bsNone);
    screen.SetColor(kFormColour);
    screen.SetWindowState(wsMaximized);
    screen.Show();
    Settle();
    return mode == "keys" ? PrintKeys(screen)
                          : CheckScreen(screen, QFileInfo(argc > 2 ? argv[2] : ".").absoluteFilePath());
}
