#include "host/standin/view/MainWindow.h"

#include "host/standin/model/Model.h"
#include "host/standin/view/PageView.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace standin {
namespace {

constexpr int statusQuietMs = 50;
constexpr int statusMostMs = 500;

// The page's drawing scale as a drawing program shows it: 1 in = 100 ft.
QString ScaleText(model::Application& app, model::Page& page) {
    const double drawingPerPaper = 1 / app.PaperPerDrawing(page);
    const bool feet = drawingPerPaper >= 12;
    return QStringLiteral("1 in = %1 %2")
        .arg(QString::number(feet ? drawingPerPaper / 12 : drawingPerPaper, 'g', 6),
             feet ? QStringLiteral("ft") : QStringLiteral("in"));
}

} // namespace

MainWindow::MainWindow(model::Application& app, qint16 handle, QWidget* parent)
    : QMainWindow(parent), app_(app),
      statusSettle_(statusQuietMs, statusMostMs, [this] { showStatus(); }) {
    setWindowTitle(QStringLiteral("Plandra stand-in"));
    resize(1000, 800);
    view_ = new PageView(app_, this);
    setCentralWidget(view_);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* newDrawing = file->addAction(QStringLiteral("&New drawing"));
    newDrawing->setShortcut(QKeySequence::New);
    connect(newDrawing, &QAction::triggered, this, [this] { app_.NewDrawing(); });
    QAction* exportSvg = file->addAction(QStringLiteral("&Export SVG..."));
    connect(exportSvg, &QAction::triggered, this, &MainWindow::exportSvg);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* shape = menuBar()->addMenu(QStringLiteral("&Shape"));
    QAction* left = shape->addAction(QStringLiteral("Rotate &left 15\u00b0"));
    left->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(left, &QAction::triggered, this, [this] { RotateSelection(rotateStep); });
    QAction* right = shape->addAction(QStringLiteral("Rotate &right 15\u00b0"));
    right->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(right, &QAction::triggered, this, [this] { RotateSelection(-rotateStep); });

    windowMenu_ = menuBar()->addMenu(QStringLiteral("&Window"));
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);

    QToolBar* tools = addToolBar(QStringLiteral("Shape"));
    tools->setObjectName(QStringLiteral("shapeTools"));
    tools->addAction(left);
    tools->addAction(right);

    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);
    connect(&app_, &model::Application::changed, this, [this] {
        note_.clear();
        statusChanged();
    });
    connect(&app_, &model::Application::screenUpdatingChanged, this, &MainWindow::showStatus);
    connect(view_, &PageView::message, this, [this](const QString& text) {
        note_ = text;
        showStatus();
    });
    showStatus();
    registration_ = std::make_unique<platform::WindowRegistration>(this, handle);
}

MainWindow::~MainWindow() = default;

QString MainWindow::statusText() {
    if (statusStale_)
        showStatus();
    return status_->text();
}

void MainWindow::statusChanged() {
    statusStale_ = true;
    if (app_.screenUpdating())
        statusSettle_.Changed();
}

void MainWindow::showStatus() {
    statusSettle_.Cancel();
    statusStale_ = false;
    QStringList parts;
    if (model::Page* page = app_.ShownPage()) {
        parts << page->document()->name() + QStringLiteral(" \u2013 ") + page->name();
        parts << ScaleText(app_, *page);
        parts << QStringLiteral("%1 shapes").arg(page->shapeCount());
        QStringList selected;
        if (const model::Window* window = app_.ShownDrawingWindow())
            for (model::Shape* shape : window->selection()) {
                QString entry = shape->name();
                if (shape->master())
                    entry += QStringLiteral(" (%1)").arg(shape->master()->name());
                const QString text = app_.Text(*shape);
                if (!text.isEmpty())
                    entry += QStringLiteral(" ") + text;
                selected << entry;
            }
        parts << (selected.isEmpty()
                      ? QStringLiteral("nothing selected")
                      : QStringLiteral("selected: ") + selected.join(QStringLiteral(", ")));
    } else {
        parts << QStringLiteral("no drawing open");
    }
    if (app_.ActiveWindow() && app_.ActiveWindow()->type() != model::drawingWindowType)
        parts << QStringLiteral("stencil window %1 active")
                     .arg(app_.ActiveWindow()->document()->name());
    if (!app_.screenUpdating())
        parts << QStringLiteral("screen updating off");
    if (!note_.isEmpty())
        parts << note_;
    status_->setText(parts.join(QStringLiteral("  \u00b7  ")));
}

void MainWindow::RotateSelection(double turn) {
    model::Window* window = app_.ShownDrawingWindow();
    if (!window || window->selection().empty()) {
        note_ = QStringLiteral("Nothing is selected to rotate.");
        showStatus();
        return;
    }
    QStringList locked;
    const std::vector<model::Shape*> selection = window->selection();
    for (model::Shape* shape : selection) {
        if (app_.ValueOf(*shape, u"LockRotate") != 0) {
            locked << shape->name();
            continue;
        }
        try {
            app_.SetValue(*shape, QStringLiteral("Angle"),
                          app_.GetValue(*shape, QStringLiteral("Angle")) + turn);
        } catch (const model::Error& error) {
            locked << error.text();
        }
    }
    note_ = locked.isEmpty()
                ? QString()
                : QStringLiteral("Not rotated (locked): ") + locked.join(QStringLiteral(", "));
    showStatus();
}

QString MainWindow::PageSvg() {
    model::Page* page = app_.ShownPage();
    if (!page)
        model::Refuse(model::errors::NoDrawing, QStringLiteral("There is no drawing to export."));
    return PagePainter(app_).Svg(*page);
}

std::function<QString()> MainWindow::PageSvgWriter() {
    model::Page* page = app_.ShownPage();
    if (!page)
        model::Refuse(model::errors::NoDrawing, QStringLiteral("There is no drawing to export."));
    return [recording = PagePainter(app_).RecordSvg(*page)] {
        return PagePainter::WriteSvg(recording);
    };
}

void MainWindow::CloseMainWindow() {
    // After the call that asked for it has been answered.
    QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

void MainWindow::exportSvg() {
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Export SVG"), QString(),
                                                      QStringLiteral("SVG files (*.svg)"));
    if (name.isEmpty())
        return;
    try {
        QSaveFile file(name);
        const QByteArray svg = PageSvg().toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size() || !file.commit())
            QMessageBox::warning(
                this, windowTitle(),
                QStringLiteral("%1 cannot be written: %2").arg(name, file.errorString()));
    } catch (const model::Error& error) {
        QMessageBox::warning(this, windowTitle(), error.text());
    }
}

void MainWindow::fillWindowMenu() {
    windowMenu_->clear();
    for (const auto& window : app_.windows()) {
        const QString kind = window->type() == model::drawingWindowType ? QStringLiteral("drawing")
                                                                        : QStringLiteral("stencil");
        QAction* action = windowMenu_->addAction(
            QStringLiteral("%1 (%2 window)").arg(window->document()->name(), kind));
        action->setCheckable(true);
        action->setChecked(window.get() == app_.ActiveWindow());
        model::Window* target = window.get();
        connect(action, &QAction::triggered, this, [this, target] { app_.Activate(*target); });
    }
}

} // namespace standin
