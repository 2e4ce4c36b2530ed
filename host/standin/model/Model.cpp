// The application: the parts of the model made and told of each other, the
// objects' own few functions, and the styles.
#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"

#include <QUndoStack>

namespace model {

using namespace detail;

const std::vector<Style>& allStyles() {
    static const std::vector<Style> styles = {
        {wire::style::normal, true, 0.01, true},        {wire::style::none, false, 0, false},
        {wire::style::thick, true, 0.03, false},        {closingLineStyle, true, 0.01, false, true},
        {tieLineStyle, true, 0.005, false, true, true},
    };
    return styles;
}

const Style* findStyle(QStringView name) {
    for (const Style& style : allStyles())
        if (sameName(style.name, name))
            return &style;
    return nullptr;
}

std::vector<Shape*> Page::allShapes() const {
    std::vector<Shape*> shapes;
    shapes.reserve(shapes_.size());
    for (const auto& shape : shapes_)
        shapes.push_back(shape.get());
    return shapes;
}

Document::Document() : undoStack_(std::make_unique<QUndoStack>()) {}

Document::~Document() = default;

void Document::keptIn(const QString& path) {
    filePath_ = path;
    undoStack_->setClean();
}

bool Document::isModified() const {
    return !undoStack_->isClean();
}

Application::Application(QString stencilFolder, QObject* parent)
    : QObject(parent), documents_(parts_, std::move(stencilFolder)), cells_(parts_),
      geometry_(parts_), history_(parts_), selection_(parts_), placement_(parts_), labels_(parts_) {
    parts_.documents = &documents_;
    parts_.cells = &cells_;
    parts_.geometry = &geometry_;
    parts_.history = &history_;
    parts_.selection = &selection_;
    parts_.placement = &placement_;
    parts_.labels = &labels_;
    parts_.changed = [this] { emit changed(); };
}

Application::~Application() = default;

void Application::SetScreenUpdating(bool on) {
    if (documents_.setScreenUpdating(on))
        emit screenUpdatingChanged(on);
}

} // namespace model
