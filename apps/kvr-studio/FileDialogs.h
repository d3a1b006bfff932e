#pragma once

#include <QString>

class QWidget;

// The studio's file dialogs: Qt's own (so that Qt's Polish translation
// speaks in them, on every desktop alike), the picture dialog with a preview
// of the picture chosen. Each returns the path chosen, empty when cancelled.

QString ChoosePicture(QWidget* parent);
QString ChooseContainerToOpen(QWidget* parent);
QString ChooseContainerToSave(QWidget* parent, const QString& suggested);
QString ChooseWordList(QWidget* parent);
QString ChooseFolder(QWidget* parent, const QString& title);
