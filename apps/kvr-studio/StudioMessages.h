#pragma once

#include <QString>

class QWidget;

// The studio's own boxes, Polish, modal over `parent`.

// A question answered "Tak" or "Nie" ("Nie" the default, as Esc): true for "Tak".
bool AskYesNo(QWidget* parent, const QString& title, const QString& question);
// A message with one button, "OK".
void Tell(QWidget* parent, const QString& title, const QString& text);
