#pragma once

#include <QFunctionPointer>
#include <QString>

// The program's own libraries that are loaded when first needed rather than
// at start: those that do their work through PROJ, GEOS, GDAL, Tesseract and
// Poppler, which would otherwise be loaded, with everything they link, before
// the first window is shown. A module is looked for only in the program's own
// folder of modules, found from where the executable is, and loaded only if
// it and that folder are the user's or the system's and no one else may
// write them. A module once loaded stays loaded for the rest of the run.
namespace traverse {

class ModuleLibrary {
public:
    // The function named entry of the module called name ("geo" for
    // liblotwright-geo.so), loading the module where it is not yet; null
    // where the module is missing, not to be trusted or has no such function,
    // which is warned of once.
    static QFunctionPointer resolve(const char* name, const char* entry);

    // Why the module called name could not be loaded, as its loader tells
    // it (like the libraries' own messages, untranslated); empty where it was
    // or has not been tried.
    static QString failure(const char* name);

    // The folder the modules are in, beside the executable as installed.
    static QString folder();
    // Why a file or folder is not to be loaded from; empty where it may be.
    static QString distrust(const QString& path, bool folder);
};

} // namespace traverse
