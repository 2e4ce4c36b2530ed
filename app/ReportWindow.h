#pragma once

#include "app/SurveyReport.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
namespace table {
class TraverseDocument;
class TraverseModel;
} // namespace table

namespace app {

// The survey report of the table's calls: the point of beginning, the
// adjustment and whether an Apply draws the adjusted outline, and the report's
// parts, each with a button that copies it; printed, previewed, exported as
// PDF, the coordinates as CSV and the parcel as a GIS file in the coordinate
// system chosen. It follows the table as it changes.
class ReportWindow : public QDialog {
    Q_OBJECT

public:
    // The file to write for an export, or empty to write none; a file dialog
    // unless a test puts a chooser in its place.
    using ChooseFile = std::function<QString(const QString& filter, const QString& suffix)>;

    ReportWindow(table::TraverseModel& model, table::TraverseDocument& document,
                 QWidget* parent = nullptr);
    ~ReportWindow() override;

    // The calls an Apply draws: the adjusted ones where the check box asks for
    // them and an adjustment is chosen, otherwise record itself. The report
    // then says which outline was drawn.
    traverse::Calls callsToDraw(const traverse::Calls& record);

    app::ReportInput input() const;
    // The rule whose adjusted outline the next Apply draws; None for the record calls.
    traverse::AdjustmentRule nextDrawn() const;
    const QVector<app::ReportPart>& parts() const { return parts_; }

    bool exportPdf(const QString& path);
    bool exportCsv(const QString& path);
    // The parcel (its ties and corners with it) as a GIS file, where the call
    // list's coordinate system puts it; the format is the file name's.
    bool exportGis(const QString& path);
    void setChooseFile(ChooseFile choose) { choose_ = std::move(choose); }
    // In a table of several outlines the report is of the one line is in; an
    // export writes all of them, each a feature of its own.
    void setOutlineLine(int line);

    QLineEdit* northingField() const { return northing_; }
    QLineEdit* eastingField() const { return easting_; }
    QLineEdit* systemField() const { return system_; }
    QLineEdit* rotationField() const { return rotation_; }
    QLineEdit* factorField() const { return factor_; }
    QCheckBox* factorAtPointBox() const { return factorAtPoint_; }
    QLineEdit* elevationField() const { return elevation_; }
    QComboBox* ruleBox() const { return rule_; }
    QCheckBox* drawAdjustedBox() const { return drawAdjusted_; }
    QPlainTextEdit* partView(int part) const { return views_.value(part); }
    QPushButton* copyButton(int part) const { return copyButtons_.value(part); }

public slots:
    void refresh();

signals:
    // The outline the next Apply draws changed: the record calls or an adjustment.
    void nextDrawnChanged();

private:
    // The lines the report gives, of count: the outline's where the table holds several.
    std::pair<int, int> reportedLines(int count) const;
    int outlineLine_ = 1;
    void build();
    void takePointOfBeginning();
    void showPointOfBeginning();
    void printOn(QPrinter& printer) const;
    void print();
    void printPreview();
    void exportChosen(bool pdf);
    void exportGisChosen();
    void takeSystem();
    void takeGrid();

    table::TraverseModel& model_;
    table::TraverseDocument& document_;
    QVector<app::ReportPart> parts_;
    ChooseFile choose_;
    // An Apply before this window was made drew the record calls.
    traverse::AdjustmentRule drawn_ = traverse::AdjustmentRule::None;
    QLineEdit* northing_ = nullptr;
    QLineEdit* easting_ = nullptr;
    QLineEdit* system_ = nullptr;
    QLineEdit* rotation_ = nullptr;
    QLineEdit* factor_ = nullptr;
    QLineEdit* elevation_ = nullptr;
    QCheckBox* factorAtPoint_ = nullptr;
    QComboBox* rule_ = nullptr;
    QCheckBox* drawAdjusted_ = nullptr;
    QVector<QLabel*> titles_;
    QVector<QPlainTextEdit*> views_;
    QVector<QPushButton*> copyButtons_;
};

} // namespace app
