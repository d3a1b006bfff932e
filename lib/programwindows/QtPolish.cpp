#include "programwindows/QtPolish.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

void UsePolishQtDialogs() {
    static QTranslator* polish = nullptr;
    if (polish != nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    polish = new QTranslator(QCoreApplication::instance());
    if (polish->load("qtbase_pl", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(polish);
        // Now, not later: a dialog open by then would put Qt's texts over its own.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::LanguageChange);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); // what the application passed on
    }
}
