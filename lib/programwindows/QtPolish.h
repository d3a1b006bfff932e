#pragma once

// Qt's own dialogs (choosing a file, printing) speak Polish, like the rest
// of the therapist's window: Qt's Polish translation, when installed, is
// taken once for the application.
void UsePolishQtDialogs();
