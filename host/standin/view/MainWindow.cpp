#include "host/standin/view/MainWindow.h"

#include "host/standin/model/DrawingFile.h"
#include "host/standin/model/FileTarget.h"
#include "host/standin/model/Model.h"
#include "host/standin/view/DxfExport.h"
#include "host/standin/view/PageSetupDialog.h"
#include "host/standin/view/PageView.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <limits>

namespace standin {
namespace {

constexpr int statusQuietMs = 50;
constexpr int statusMostMs = 500;
constexpr int titleQuietMs = 200;

// A drawing scale as a drawing program shows it: 1 in = 100 ft.
QString scaleText(double drawingPerPaper) {
    const bool feet = drawingPerPaper >= 12;
    return QStringLiteral("1 in = %1 %2")
        .arg(QString::number(feet ? drawingPerPaper / 12 : drawingPerPaper, 'g', 6),
             feet ? QStringLiteral("ft") : QStringLiteral("in"));
}

} // namespace

MainWindow::MainWindow(model::Application& app, qint16 handle, QWidget* parent)
    : QMainWindow(parent), app_(app),
      statusSettle_(statusQuietMs, statusMostMs, [this] { showStatusLine(); }),
      titleSettle_(titleQuietMs, std::numeric_limits<int>::max(), [this] { showTitle(); }) {
    setWindowTitle(tr("Plandra stand-in"));
    resize(1000, 800);
    ask_ = [this](const QString& text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(buttons == QMessageBox::Ok ? QMessageBox::Warning : QMessageBox::Question,
                        tr("Plandra stand-in"), text, buttons, this);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    view_ = new PageView(app_, this);
    setCentralWidget(view_);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* newDrawing = file->addAction(tr("&New drawing"));
    newDrawing->setShortcut(QKeySequence::New);
    connect(newDrawing, &QAction::triggered, this, [this] {
        model::Document& drawing = app_.newDrawing();
        if (newDrawingSetup_)
            model::applySetup(app_, *drawing.pages().front(), *newDrawingSetup_);
        watch(drawing);
    });
    QAction* open = file->addAction(tr("&Open..."));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &MainWindow::open);
    QAction* save = file->addAction(tr("&Save"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &MainWindow::save);
    QAction* saveAs = file->addAction(tr("Save &As..."));
    saveAs->setShortcut(QKeySequence::SaveAs);
    connect(saveAs, &QAction::triggered, this, &MainWindow::saveAs);
    file->addSeparator();
    QAction* setup = file->addAction(tr("Page Set&up..."));
    connect(setup, &QAction::triggered, this, &MainWindow::pageSetup);
    QAction* printPage = file->addAction(tr("&Print..."));
    printPage->setShortcut(QKeySequence::Print);
    connect(printPage, &QAction::triggered, this, &MainWindow::print);
    QAction* exportPdf = file->addAction(tr("Export P&DF..."));
    connect(exportPdf, &QAction::triggered, this, &MainWindow::exportPdf);
    QAction* exportDxf = file->addAction(tr("Export D&XF..."));
    connect(exportDxf, &QAction::triggered, this, &MainWindow::exportDxf);
    QAction* exportSvg = file->addAction(tr("&Export SVG..."));
    connect(exportSvg, &QAction::triggered, this, &MainWindow::exportSvg);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    undo_ = edit->addAction(tr("&Undo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undo_, &QAction::triggered, this, &MainWindow::undo);
    redo_ = edit->addAction(tr("&Redo"));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(redo_, &QAction::triggered, this, &MainWindow::redo);
    edit->addSeparator();
    QAction* remove = edit->addAction(tr("&Delete"));
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(remove, &QAction::triggered, this, &MainWindow::deleteSelection);
    connect(edit, &QMenu::aboutToShow, this, &MainWindow::showEditActions);

    QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
    QAction* zoomIn = viewMenu->addAction(tr("Zoom &In"));
    zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoomIn, &QAction::triggered, view_, &PageView::zoomIn);
    QAction* zoomOut = viewMenu->addAction(tr("Zoom &Out"));
    zoomOut->setShortcuts(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, view_, &PageView::zoomOut);
    QAction* zoomPage = viewMenu->addAction(tr("Zoom to &Page"));
    zoomPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(zoomPage, &QAction::triggered, view_, &PageView::zoomToPage);
    QAction* zoomDrawing = viewMenu->addAction(tr("Zoom to &Drawing"));
    zoomDrawing->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0));
    connect(zoomDrawing, &QAction::triggered, view_, &PageView::zoomToDrawing);

    QMenu* shape = menuBar()->addMenu(tr("&Shape"));
    QAction* left = shape->addAction(tr("Rotate &left 15\u00b0"));
    left->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(left, &QAction::triggered, this, [this] { rotateSelection(rotateStep); });
    QAction* right = shape->addAction(tr("Rotate &right 15\u00b0"));
    right->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(right, &QAction::triggered, this, [this] { rotateSelection(-rotateStep); });

    windowMenu_ = menuBar()->addMenu(tr("&Window"));
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);

    QToolBar* tools = addToolBar(tr("Shape"));
    tools->setObjectName(QStringLiteral("shapeTools"));
    tools->addAction(left);
    tools->addAction(right);

    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);
    connect(&app_, &model::Application::changed, this, [this] {
        note_.clear();
        statusChanged();
    });
    connect(&app_, &model::Application::screenUpdatingChanged, this, &MainWindow::showStatusLine);
    connect(view_, &PageView::message, this, [this](const QString& text) {
        note_ = text;
        showStatus();
    });
    connect(view_, &PageView::viewChanged, this, &MainWindow::statusChanged);
    // The drawings open now are as their files (or a new drawing) are.
    for (const auto& document : app_.documents())
        if (document->kind() == model::Document::Kind::Drawing)
            watch(*document);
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
        statusSettle_.changed();
}

void MainWindow::showStatus() {
    showStatusLine();
    titleSettle_.cancel();
    showTitle();
}

void MainWindow::showStatusLine() {
    statusSettle_.cancel();
    statusStale_ = false;
    showEditActions();
    QStringList parts;
    if (model::Page* page = app_.shownPage()) {
        parts << nameOf(*page->document()) + QStringLiteral(" \u2013 ") + page->name();
        parts << scaleText(1 / app_.paperPerDrawing(*page));
        parts << tr("zoom %1%")
                     .arg(QString::number(view_->zoomPercent(), 'f',
                                          view_->zoomPercent() < 10 ? 1 : 0));
        parts << tr("%1 shapes").arg(page->shapeCount());
        QStringList selected;
        if (const model::Window* window = app_.shownDrawingWindow())
            for (model::Shape* shape : window->selection()) {
                QString entry = shape->name();
                if (shape->master())
                    entry += QStringLiteral(" (%1)").arg(shape->master()->name());
                const QString text = app_.text(*shape);
                if (!text.isEmpty())
                    entry += QStringLiteral(" ") + text;
                selected << entry;
            }
        parts << (selected.isEmpty() ? tr("nothing selected")
                                     : tr("selected: ") + selected.join(QStringLiteral(", ")));
    } else {
        parts << tr("no drawing open");
    }
    if (app_.ActiveWindow() && app_.ActiveWindow()->type() != model::drawingWindowType)
        parts << tr("stencil window %1 active").arg(app_.ActiveWindow()->document()->name());
    if (!app_.screenUpdating())
        parts << tr("screen updating off");
    if (!note_.isEmpty())
        parts << note_;
    status_->setText(parts.join(QStringLiteral("  \u00b7  ")));
    titleSettle_.changed();
}

void MainWindow::rotateSelection(double turn) {
    model::Window* window = app_.shownDrawingWindow();
    if (!window || window->selection().empty()) {
        note_ = tr("Nothing is selected to rotate.");
        showStatus();
        return;
    }
    QStringList locked;
    app_.beginStep(tr("Rotate"));
    const std::vector<model::Shape*> selection = window->selection();
    for (model::Shape* shape : selection) {
        if (app_.valueOf(*shape, wire::cell::lockRotate) != 0) {
            locked << shape->name();
            continue;
        }
        try {
            app_.SetValue(*shape, wire::cell::angle,
                          app_.GetValue(*shape, wire::cell::angle) + turn);
        } catch (const model::Error& error) {
            locked << error.text();
        }
    }
    app_.endStep(true);
    note_ = locked.isEmpty() ? QString()
                             : tr("Not rotated (locked): ") + locked.join(QStringLiteral(", "));
    showStatus();
}

QString MainWindow::pageSvg() {
    model::Page* page = app_.shownPage();
    if (!page)
        model::refuse(model::errors::NoDrawing, QStringLiteral("There is no drawing to export."));
    return PagePainter(app_, nameOf(*page->document())).svg(*page);
}

std::function<QString()> MainWindow::pageSvgWriter() {
    model::Page* page = app_.shownPage();
    if (!page)
        model::refuse(model::errors::NoDrawing, QStringLiteral("There is no drawing to export."));
    return [recording = PagePainter(app_, nameOf(*page->document())).recordSvg(*page)] {
        return PagePainter::writeSvg(recording);
    };
}

void MainWindow::CloseMainWindow() {
    // A client asked for it: nothing is asked of a user who may not be there.
    closing_ = true;
    // After the call that asked for it has been answered.
    QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closing_ && !mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

// ---- drawing files ----

model::Document* MainWindow::shownDrawing() const {
    model::Page* page = app_.shownPage();
    return page ? page->document() : nullptr;
}

void MainWindow::watch(model::Document& drawing) {
    if (watched_.contains(&drawing))
        return;
    watched_.insert(&drawing);
    connect(&drawing.undoStack(), &QUndoStack::indexChanged, this, [this] {
        showEditActions();
        titleSettle_.changed();
    });
}

QString MainWindow::nameOf(model::Document& document) const {
    const QString& path = document.filePath();
    return path.isEmpty() ? document.name() : QFileInfo(path).fileName();
}

bool MainWindow::isModified(model::Document& drawing) {
    watch(drawing);
    return drawing.isModified();
}

void MainWindow::showEditActions() {
    model::Document* drawing = shownDrawing();
    const QUndoStack* stack = drawing ? &drawing->undoStack() : nullptr;
    const auto named = [](const QString& action, const QString& withStep, const QString& step) {
        return step.isEmpty() ? action : withStep.arg(step);
    };
    // The shortcuts stay on: a step a client has just pushed is undone at
    // once, before the menu has been brought up to date.
    undo_->setText(named(tr("&Undo"), tr("&Undo %1"), stack ? stack->undoText() : QString()));
    redo_->setText(named(tr("&Redo"), tr("&Redo %1"), stack ? stack->redoText() : QString()));
}

void MainWindow::undo() {
    model::Document* drawing = shownDrawing();
    if (drawing && !app_.undo(*drawing)) {
        note_ = app_.stepDepth() > 0 ? tr("Not undone: a client is changing the drawing.")
                                     : tr("Nothing to undo.");
        showStatus();
    }
}

void MainWindow::redo() {
    model::Document* drawing = shownDrawing();
    if (drawing && !app_.redo(*drawing)) {
        note_ = app_.stepDepth() > 0 ? tr("Not redone: a client is changing the drawing.")
                                     : tr("Nothing to redo.");
        showStatus();
    }
}

void MainWindow::deleteSelection() {
    model::Window* window = app_.shownDrawingWindow();
    app_.beginStep(tr("Delete"));
    try {
        if (!window)
            model::refuse(model::errors::NoDrawing, tr("There is no drawing."));
        app_.deleteSelected(*window);
    } catch (const model::Error& error) {
        note_ = error.text();
        showStatus();
    }
    app_.endStep(true);
}

QString MainWindow::filePath() const {
    model::Document* drawing = shownDrawing();
    return drawing ? drawing->filePath() : QString();
}

bool MainWindow::modified() {
    model::Document* drawing = shownDrawing();
    return drawing && isModified(*drawing);
}

void MainWindow::showTitle() {
    model::Document* drawing = shownDrawing();
    if (!drawing) {
        setWindowModified(false);
        setWindowTitle(tr("Plandra stand-in"));
        return;
    }
    setWindowTitle(tr("%1[*] \u2013 Plandra stand-in").arg(nameOf(*drawing)));
    setWindowModified(isModified(*drawing));
}

bool MainWindow::writeFile(const QString& path, const QByteArray& bytes) {
    if (const QString failure = model::writeFileAt(path, bytes); !failure.isEmpty()) {
        ask_(tr("%1 cannot be written: %2").arg(path, failure), QMessageBox::Ok);
        return false;
    }
    return true;
}

bool MainWindow::openFile(const QString& path) {
    try {
        model::Document& drawing = model::DrawingFile::readFile(app_, path);
        watch(drawing);
        drawing.keptIn(path);
    } catch (const model::Error& error) {
        ask_(tr("%1 cannot be opened. %2").arg(QFileInfo(path).fileName(), error.text()),
             QMessageBox::Ok);
        return false;
    }
    showStatus();
    return true;
}

void MainWindow::adoptFile(model::Document& drawing, const QString& path) {
    watch(drawing);
    drawing.keptIn(path);
    showStatus();
}

bool MainWindow::saveTo(const QString& path) {
    model::Document* drawing = shownDrawing();
    if (!drawing) {
        ask_(tr("There is no drawing to save."), QMessageBox::Ok);
        return false;
    }
    const QByteArray bytes = model::DrawingFile::write(app_, *drawing);
    if (!writeFile(path, bytes))
        return false;
    watch(*drawing);
    drawing->keptIn(path);
    showStatus();
    return true;
}

bool MainWindow::exportPdfTo(const QString& path) {
    model::Page* page = app_.shownPage();
    if (!page) {
        ask_(tr("There is no drawing to export."), QMessageBox::Ok);
        return false;
    }
    return writeFile(path, PagePainter(app_, nameOf(*page->document())).pdf(*page));
}

bool MainWindow::exportDxfTo(const QString& path) {
    model::Page* page = app_.shownPage();
    if (!page) {
        ask_(tr("There is no drawing to export."), QMessageBox::Ok);
        return false;
    }
    return writeFile(path, pageDxf(app_, *page));
}

bool MainWindow::applyPageSetup(const model::PageSetup& setup) {
    model::Page* page = app_.shownPage();
    if (!page)
        return false;
    app_.beginStep(tr("Page Setup"));
    try {
        model::applySetup(app_, *page, setup);
    } catch (const model::Error& error) {
        app_.endStep(true);
        ask_(error.text(), QMessageBox::Ok);
        return false;
    }
    app_.endStep(true);
    return true;
}

QString MainWindow::askFileName(const QString& title, const QString& filter,
                                const QString& suffix) {
    QFileDialog dialog(this, title, QFileInfo(filePath()).path(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void MainWindow::open() {
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open drawing"), QFileInfo(filePath()).path(),
                                     tr("Drawings (*.plandra);;All files (*)"));
    if (!path.isEmpty())
        openFile(path);
}

bool MainWindow::save() {
    const QString path = filePath();
    return path.isEmpty() ? saveAs() : saveTo(path);
}

bool MainWindow::saveAs() {
    if (!shownDrawing())
        return false;
    const QString path =
        askFileName(tr("Save drawing"), tr("Drawings (*.plandra)"), QStringLiteral("plandra"));
    return !path.isEmpty() && saveTo(path);
}

void MainWindow::pageSetup() {
    model::Page* page = app_.shownPage();
    if (!page)
        return;
    PageSetupDialog dialog(model::currentSetup(app_, *page), this);
    model::PageSetup setup;
    if (dialog.exec() == QDialog::Accepted && dialog.read(setup))
        applyPageSetup(setup);
}

bool MainWindow::fitBeforePrint() {
    model::Page* page = app_.shownPage();
    if (!page)
        return false;
    const PagePainter painter(app_);
    const double width = app_.valueOf(page->sheet(), wire::cell::pageWidth);
    const double height = app_.valueOf(page->sheet(), wire::cell::pageHeight);
    const QRectF drawn = painter.drawnRect(*page);
    if (!drawn.isValid() || QRectF(0, 0, width, height).contains(drawn))
        return true;
    // The paper stays; at a scale of more feet to the inch its page holds more.
    const model::PageSetup setup = model::currentSetup(app_, *page);
    const double paperPerDrawing = app_.paperPerDrawing(*page);
    const QSizeF paper(width * paperPerDrawing, height * paperPerDrawing);
    // The smallest of the common scales at which the drawing, moved to the
    // middle of the page, fits it.
    std::optional<double> fitting;
    for (double feet : model::commonScales()) {
        if (feet <= setup.feetPerInch)
            continue;
        const double k = feet * 12;
        const QRectF there = painter.drawnRect(*page, 1 / k);
        if (there.width() <= paper.width() * k && there.height() <= paper.height() * k) {
            fitting = feet;
            break;
        }
    }
    const QString now = scaleText(1 / paperPerDrawing);
    if (!fitting)
        return ask_(
                   tr("The drawing does not fit the paper at %1, nor at any common scale. Print it "
                      "as it is?")
                       .arg(now),
                   QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
    const QMessageBox::StandardButton answer =
        ask_(tr("The drawing does not fit the paper at %1. Change the scale to %2 so that it "
                "fits? No prints it as it is; Cancel prints nothing, to choose a scale in Page "
                "Setup.")
                 .arg(now, scaleText(*fitting * 12)),
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes) {
        model::PageSetup fitted = setup;
        fitted.feetPerInch = *fitting;
        app_.beginStep(tr("Fit to Paper"));
        const bool done = applyPageSetup(fitted);
        if (done) {
            // The whole drawing moved to the middle of the page, as one.
            const double k = *fitting * 12;
            const QPointF by = QPointF(paper.width() * k, paper.height() * k) / 2 -
                               painter.drawnRect(*page).center();
            for (model::Shape* shape : page->topLevel()) {
                const bool line = shape->kind() == model::ShapeKind::Line;
                for (const auto& [x, y] :
                     line ? std::vector<std::pair<QString, QString>>{{wire::cell::beginX,
                                                                      wire::cell::beginY},
                                                                     {wire::cell::endX,
                                                                      wire::cell::endY}}
                          : std::vector<std::pair<QString, QString>>{
                                {wire::cell::pinX, wire::cell::pinY}}) {
                    app_.SetValue(*shape, x, app_.GetValue(*shape, x) + by.x());
                    app_.SetValue(*shape, y, app_.GetValue(*shape, y) + by.y());
                }
            }
        }
        app_.endStep(true);
        return done;
    }
    return true;
}

void MainWindow::print() {
    model::Page* page = app_.shownPage();
    if (!page || !fitBeforePrint())
        return;
    const PagePainter painter(app_, nameOf(*page->document()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(painter.paperLayout(*page));
    printer.setFullPage(true);
    printer.setDocName(nameOf(*page->document()));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter onPaper(&printer);
    painter.paintOnPaper(onPaper, printer, *page);
}

void MainWindow::exportPdf() {
    const QString path =
        askFileName(tr("Export PDF"), tr("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (!path.isEmpty())
        exportPdfTo(path);
}

void MainWindow::exportDxf() {
    const QString path =
        askFileName(tr("Export DXF"), tr("DXF files (*.dxf)"), QStringLiteral("dxf"));
    if (!path.isEmpty())
        exportDxfTo(path);
}

bool MainWindow::mayClose() {
    for (const auto& document : app_.documents()) {
        if (document->kind() != model::Document::Kind::Drawing || !isModified(*document))
            continue;
        const QString name = nameOf(*document);
        const QMessageBox::StandardButton answer =
            ask_(tr("%1 has changes that are not saved. Save them before closing?").arg(name),
                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Save) {
            // Saved from its own window, so that Save names the right drawing.
            for (const auto& window : app_.windows())
                if (window->document() == document.get())
                    app_.activate(*window);
            if (!save())
                return false;
        }
    }
    return true;
}

void MainWindow::exportSvg() {
    const QString name =
        QFileDialog::getSaveFileName(this, tr("Export SVG"), QString(), tr("SVG files (*.svg)"));
    if (name.isEmpty())
        return;
    try {
        writeFile(name, pageSvg().toUtf8());
    } catch (const model::Error& error) {
        ask_(error.text(), QMessageBox::Ok);
    }
}

void MainWindow::fillWindowMenu() {
    windowMenu_->clear();
    for (const auto& window : app_.windows()) {
        const QString entry = window->type() == model::drawingWindowType
                                  ? tr("%1 (drawing window)")
                                  : tr("%1 (stencil window)");
        QAction* action = windowMenu_->addAction(entry.arg(nameOf(*window->document())));
        action->setCheckable(true);
        action->setChecked(window.get() == app_.ActiveWindow());
        model::Window* target = window.get();
        connect(action, &QAction::triggered, this, [this, target] { app_.activate(*target); });
    }
}

} // namespace standin
