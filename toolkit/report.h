#pragma once

// A small report: an A4 portrait page, one detail band that is printed once per row, and framed
// text cells on the band. The rows come from a need-data callback; see ReportBuild for the protocol.
//
//     auto *report = new tk::Report(owner);
//     report->setBandHeightMm(21.96);
//     tk::ReportCell *cell = report->addCell({1.058, 3.44, 39.688, 14.817}, QFont("Arial", 36));
//     report->setNeedData([=](tk::ReportBuild &build, bool &moreData) {
//         Run &run = build.state<Run>(); // this build's own state, made at its first call
//         ...                             // fill the cells, or set moreData to false
//     });
//     report->Preview();

#include <QFont>
#include <QMarginsF>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace tk {

class PageStore;
class ReportBuild;
struct BandLayout;

// A framed text cell of the detail band. Its rectangle is in millimetres from the band's top-left
// corner. The text is centred horizontally and vertically and wrapped at word boundaries; a text
// wider than the cell is drawn in the same face at the largest size that fits inside the frame.
// The cell is white with a solid black frame.
class ReportCell {
public:
    ReportCell(const QRectF &rectMm, const QFont &font, const QString &text);

    const QRectF &rectMm() const { return rectMm_; }
    const QFont &font() const { return font_; }
    const QString &text() const { return text_; }
    void setText(const QString &text) { text_ = text; }

private:
    QRectF rectMm_;
    QFont font_;
    QString text_;
};

class Report : public QObject {
    Q_OBJECT

public:
    // Called once per row. The build sets moreData to true before its first call and to false
    // before every later call. A call that leaves it true has its cell texts printed as one row;
    // the first call that leaves it false ends the build, and its texts are not printed.
    using NeedData = std::function<void(ReportBuild &build, bool &moreData)>;

    static constexpr double PageWidthMm = 210.0;   // A4 portrait
    static constexpr double PageHeightMm = 297.0;
    static constexpr double FrameWidthMm = 0.25;   // printed thickness of a cell frame

    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    QSizeF pageSizeMm() const { return {PageWidthMm, PageHeightMm}; }
    QMarginsF marginsMm() const { return marginsMm_; }
    void setMarginsMm(const QMarginsF &marginsMm) { marginsMm_ = marginsMm; }
    // The page less its margins; the band spans its width.
    QRectF printableRectMm() const;

    double bandHeightMm() const { return bandHeightMm_; }
    void setBandHeightMm(double heightMm) { bandHeightMm_ = heightMm; }

    // The report owns its cells; the pointer stays valid as long as the report.
    ReportCell *addCell(const QRectF &rectMm, const QFont &font, const QString &text = QString());
    int cellCount() const { return int(cells_.size()); }
    ReportCell *cell(int index) const { return cells_.at(std::size_t(index)).get(); }

    // The page, band and cells as a build prints them.
    std::shared_ptr<const BandLayout> bandLayout() const;

    const NeedData &needData() const { return needData_; }
    void setNeedData(NeedData needData) { needData_ = std::move(needData); }

    // One build into pages, or onto a printer (also a PDF printer). Both throw what the
    // callback throws; a build into pages also throws MemoryBudgetExceeded when its pages would
    // outgrow the memory it may keep. They are shorthands for ReportBuild(report).run(...).
    void build(PageStore &store);
    void build(QPrinter &printer);

    // Builds of this report under way (a build started while another one runs nests in it).
    int buildsUnderWay() const { return buildsUnderWay_; }

    // Shows a preview window, builds the report into it and returns when the window is closed.
    // An exception of the build reaches the caller; the window then stays open as it is.
    // The window belongs to the nearest shown window among the report's owners, so that it
    // stays usable while that window is modal.
    void Preview();

private:
    friend class ReportBuild;
    QWidget *previewParent() const;

    QMarginsF marginsMm_{10.0, 10.0, 10.0, 10.0};
    double bandHeightMm_ = 0.0;
    std::vector<std::unique_ptr<ReportCell>> cells_;
    NeedData needData_;
    int buildsUnderWay_ = 0;
};

} // namespace tk
