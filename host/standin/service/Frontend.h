#pragma once

#include <QString>
#include <functional>

namespace standin {

// What the service needs of the program's window.
class Frontend {
public:
    virtual ~Frontend() = default;
    // The shown page as SVG text; throws model::Error without a drawing.
    virtual QString pageSvg() = 0;
    // The same in two steps: the page is read now, and the function given
    // back writes the text on any thread.
    virtual std::function<QString()> pageSvgWriter() {
        return [svg = pageSvg()] { return svg; };
    }
    // Closes the main window once the current call has been answered.
    virtual void CloseMainWindow() = 0;
};

} // namespace standin
