#pragma once
// The window speaks Norwegian whatever the system's language: the web engine takes its locale
// (date and number fields, the page's language) from Qt's default locale when it starts, and the
// pages are told the same through accept-language.
#include <QString>

namespace brakvo::host {

// Before the first web-engine profile exists.
void brukNorskLokale();
QString norskeSpraak();  // the accept-language list
// Qt's own texts (the file dialogs' "Look in", "Open", "Cancel") in Bokmål, from the window's own
// catalogue (host/window/qt_nb.ts). After the application exists.
void lastQtsNorskeTekster();

}  // namespace brakvo::host
