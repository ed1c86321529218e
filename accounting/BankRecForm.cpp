/*
 * Shows the bank reconciliation sheet in an editable grid, backed by a working file. On showing,
 * it copies the template when there is no working file. It then loads the file into
 * BankRecTableModel and fills in the agency header, the opening month-end balance and the open
 * period's trust totals. Buttons add and delete deposit and cheque rows, zoom, print, export and
 * reset. On closing it saves the sheet and a spreadsheet copy and passes the sheet's result to an
 * open end-of-month wizard; m_loaded keeps a sheet that never loaded from being saved.
 */
#include "accounting/BankRecForm.h"

#include "accounting/BankRecDelegate.h"
#include "accounting/BankRecPrint.h"
#include "accounting/BankRecSheet.h"
#include "accounting/BankRecTableModel.h"
#include "accounting/BankRecTotals.h"
#include "accounting/BankRecXlsx.h"
#include "accounting/EndOfMonthForm.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

TBankRec* BankRec = nullptr;

namespace {

constexpr int HelpContextNumber = 360;
constexpr int TitlePicture = 22;
constexpr int FixedColumnWidth = 40;
constexpr int ZoomLimit = 3;
// Points added per zoom step: a 9-point font gives 4.5 points at -3 and 13.5 at +3.
constexpr double ZoomPointsPerStep = 1.5;
// Floor for the zoomed font: an 8-point font at -3 would give 3.5 and is raised to 4.
constexpr double SmallestPoints = 4;
// Rows this much taller than the text: the whole sheet of one deposit and one cheque fits the window.
constexpr int RowPadding = 6;

// Sets the object name and hands the widget back, so each member can be built and named in the
// constructor's initialiser list.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    return named(new QPushButton(caption, parent), name);
}

// The add and delete buttons of one block under its caption.
QGroupBox* rowButtons(const QString& caption, QPushButton* add, QPushButton* remove, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(add);
    layout->addWidget(remove);
    return box;
}

// Shows an exception's message in an error dialog wherever loading or saving may throw.
void showError(const std::exception& e)
{
    Dialogs::error(QString::fromStdString(e.what()));
}

} // namespace

// FormCreate runs before any signal is connected. Its setValue(0) on the zoom box therefore calls
// no slot, and the zoom is applied by a direct call instead.
TBankRec::TBankRec(QWidget* parent)
    : QDialog(parent), AdvSpreadGrid1(named(new QTableView(this), "AdvSpreadGrid1")), m_model(new BankRecTableModel(this)),
      ZoomEdit(named(new QSpinBox(this), "ZoomEdit")), PrintBtn(button(QStringLiteral("Print"), "PrintBtn", this)),
      ExportExcelBtn(button(QStringLiteral("Export to Excel"), "ExportExcelBtn", this)),
      ResetBankRecBtn(button(QStringLiteral("Reset"), "ResetBankRecBtn", this)),
      DepRecAddItemBtn(button(QStringLiteral("+"), "DepRecAddItemBtn", this)),
      DepRecDeleteItemBtn(button(QStringLiteral("-"), "DepRecDeleteItemBtn", this)),
      ChqAddItemBtn(button(QStringLiteral("+"), "ChqAddItemBtn", this)),
      ChqDeleteItemBtn(button(QStringLiteral("-"), "ChqDeleteItemBtn", this)),
      CloseBtn(button(QStringLiteral("Close"), "CloseBtn", this))
{
    setObjectName(QStringLiteral("BankRec"));
    setWindowTitle(QStringLiteral("Bank Reconciliation"));
    FormCreate();

    auto* title = new QLabel(this);
    // DM must exist here, as the title picture comes from its large image list.
    title->setPixmap(DM->ImageList32X32.pixmap(TitlePicture));
    auto* heading = new QLabel(QStringLiteral("Bank Reconciliation"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    top->addWidget(ZoomEdit);
    top->addWidget(PrintBtn);
    top->addWidget(ExportExcelBtn);
    top->addWidget(ResetBankRecBtn);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(rowButtons(QStringLiteral("+/- Deposits/Receipts"), DepRecAddItemBtn, DepRecDeleteItemBtn, this));
    bottom->addWidget(rowButtons(QStringLiteral("+/- Cheques"), ChqAddItemBtn, ChqDeleteItemBtn, this));
    bottom->addStretch();
    bottom->addWidget(CloseBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(AdvSpreadGrid1, 1);
    layout->addLayout(bottom);
    resize(820, 700);

    connect(DepRecAddItemBtn, &QPushButton::clicked, this, &TBankRec::DepRecAddItemBtnClick);
    connect(DepRecDeleteItemBtn, &QPushButton::clicked, this, &TBankRec::DepRecDeleteItemBtnClick);
    connect(ChqAddItemBtn, &QPushButton::clicked, this, &TBankRec::ChqAddItemBtnClick);
    connect(ChqDeleteItemBtn, &QPushButton::clicked, this, &TBankRec::ChqDeleteItemBtnClick);
    connect(ZoomEdit, &QSpinBox::valueChanged, this, &TBankRec::ZoomEditChange);
    connect(PrintBtn, &QPushButton::clicked, this, &TBankRec::PrintBtnClick);
    connect(ExportExcelBtn, &QPushButton::clicked, this, &TBankRec::ExportExcelBtnClick);
    connect(ResetBankRecBtn, &QPushButton::clicked, this, &TBankRec::ResetBankRecBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TBankRec::CloseBtnClick);
}

TBankRec::~TBankRec() = default;

// Sets the help context, button icons, zoom range and the grid's model, delegate and editing
// triggers.
void TBankRec::FormCreate()
{
    HelpContext::set(this, HelpContextNumber);
    const ImageList& small = DM->ImageList16X16;
    CloseBtn->setIcon(small.icon(4));
    PrintBtn->setIcon(small.icon(25));
    ExportExcelBtn->setIcon(small.icon(27));
    ResetBankRecBtn->setIcon(small.icon(32));

    ZoomEdit->setRange(-ZoomLimit, ZoomLimit);
    ZoomEdit->setValue(0);

    // The view's headers are the sheet's fixed row and column: letters above, numbers beside.
    AdvSpreadGrid1->setModel(m_model);
    AdvSpreadGrid1->setItemDelegate(new BankRecDelegate(AdvSpreadGrid1));
    AdvSpreadGrid1->verticalHeader()->setFixedWidth(FixedColumnWidth);
    AdvSpreadGrid1->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    AdvSpreadGrid1->setWordWrap(false);
    AdvSpreadGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed);
    // The unzoomed font is kept so that every zoom step is worked out from it, not from the
    // previous step's font.
    m_gridFont = AdvSpreadGrid1->font();
    ZoomEditChange();   // zoom 0 sized from the start as it is after zooming back to it
}

// Only shows that the program asks for reload the sheet. A spontaneous show from the window
// system, such as restoring a minimised window, does not.
void TBankRec::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// m_loaded is cleared first. If the template cannot be copied, the dialog stays open and empty,
// and closing it saves nothing.
void TBankRec::FormShow()
{
    m_loaded = false;
    if (!QFile::exists(BankRecSheet::workingPath(DM->AppDir)) && !ResetRec()) {
        Dialogs::error(QStringLiteral("The Bank Reconciliation cannot be started: its template %1 could not be copied to %2.")
                           .arg(BankRecSheet::templatePath(DM->AppDir), BankRecSheet::workingPath(DM->AppDir)));
        return;
    }
    Load(false);
}

// Any exception from loading or filling is shown to the user instead of passing on. Columns are
// resized only after a full load.
void TBankRec::Load(bool afterReset)
{
    try {
        LoadBankRec(afterReset);
        AdvSpreadGrid1->resizeColumnsToContents();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void TBankRec::LoadBankRec(bool afterReset)
{
    // The sheet counts as loaded as soon as the file is in the model. An error among the figures
    // read after it still leaves the sheet to be saved on close.
    m_loaded = false;
    BankRecFigures figures;
    figures.today = QDate::currentDate();
    figures.trustBSB = DM->GetOptionsField(QStringLiteral("trust_BSB"));
    figures.trustAccountNo = DM->GetOptionsField(QStringLiteral("trust_accountno"));
    m_model->load(BankRecSheet::workingPath(DM->AppDir));
    m_loaded = true;
    figures.agencyCompany = DM->AgencyCompany;
    figures.agencySite = DM->AgencySite;
    figures.agencyABN = DM->AgencyABN;
    // Called before OpeningEOMDate and OpeningEOMBalance are read from the data module.
    DM->GetOpeningEOMBalance();
    figures.openingDate = DM->OpeningEOMDate.date();
    figures.openingBalance = DM->OpeningEOMBalance;
    CalcToFromTrust(figures);
    m_model->fill(figures, afterReset);
}

void TBankRec::CalcToFromTrust(BankRecFigures& figures)
{
    // Deposits and payments are totalled over the data module's EOMStart to EOMEnd dates.
    const BankRecTotals totals = BankRecTotals::forPeriod(DM->db(), DM->EOMStart.date(), DM->EOMEnd.date());
    figures.totalDeposits = totals.deposits;
    figures.totalPayments = totals.payments;
}

bool TBankRec::ResetRec()
{
    return BankRecSheet::resetWorkingFile(DM->AppDir);
}

int TBankRec::DepositRows() const
{
    return m_model->sheet().depositRows();
}

int TBankRec::ChequeRows() const
{
    return m_model->sheet().chequeRows();
}

// New deposit and cheque rows are dated today.
void TBankRec::DepRecAddItemBtnClick()
{
    m_model->addDeposit(QDate::currentDate());
}

void TBankRec::DepRecDeleteItemBtnClick()
{
    m_model->deleteDeposit();
}

void TBankRec::ChqAddItemBtnClick()
{
    m_model->addCheque(QDate::currentDate());
}

void TBankRec::ChqDeleteItemBtnClick()
{
    m_model->deleteCheque();
}

void TBankRec::ZoomEditChange()
{
    QFont font = m_gridFont;
    font.setPointSizeF(std::max(SmallestPoints, m_gridFont.pointSizeF() + ZoomEdit->value() * ZoomPointsPerStep));
    AdvSpreadGrid1->setFont(font);
    AdvSpreadGrid1->horizontalHeader()->setFont(font);
    AdvSpreadGrid1->verticalHeader()->setFont(font);
    // Rows are the font's height plus 6 pixels, so row height follows the zoom.
    AdvSpreadGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + RowPadding);
    AdvSpreadGrid1->resizeColumnsToContents();
    AdvSpreadGrid1->viewport()->update();
}

void TBankRec::PrintBtnClick()
{
    // The printer is made once and kept, so choices made in the print dialog carry over to the
    // next print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!Dialogs::printDialog(m_printer.get(), this))
        return;
    // A false result from painting is reported as a printer that cannot be opened.
    if (!BankRecPrint::paint(m_model->sheet(), *m_printer))
        Dialogs::error(QStringLiteral("The printer %1 cannot be opened.").arg(m_printer->printerName()));
}

void TBankRec::ExportExcelBtnClick()
{
    QString name = Dialogs::saveFileName(QStringLiteral("Export to Excel"), DM->AppDir, QStringLiteral("Export to Excel (*.xlsx)"));
    if (name.isEmpty())
        return;
    // A name without a suffix gets ".xlsx": "rec" becomes "rec.xlsx", while "rec.txt" is kept as
    // typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".xlsx");
    try {
        BankRecXlsx::write(m_model->sheet(), name);
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // Success is reported in a warning box that shows the full file name.
    Dialogs::warning(QStringLiteral("Your data has been exported to:\n\n") + name);
}

void TBankRec::ResetBankRecBtnClick()
{
    if (!Dialogs::question(QStringLiteral("Are you sure you want to CLEAR the Bank Reconciliation?")))
        return;
    // Loading after a failed copy would bring back the sheet the user asked to clear.
    if (!ResetRec()) {
        Dialogs::warning(QStringLiteral("The Bank Reconciliation was not reset: its template %1 could not be copied to %2.")
                             .arg(BankRecSheet::templatePath(DM->AppDir), BankRecSheet::workingPath(DM->AppDir)));
        return;
    }
    // Passes afterReset as true so that fill knows the sheet has just come from the template.
    Load(true);
}

void TBankRec::CloseBtnClick()
{
    close();
}

// Every way the dialog ends, whether accept, reject or close, passes through here, so FormClose
// runs before the dialog closes.
void TBankRec::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TBankRec::FormClose()
{
    // A sheet that failed to load is not this month's: saving it would overwrite the working file.
    if (!m_loaded)
        return;
    // A cell still being edited counts as typed.
    AdvSpreadGrid1->setCurrentIndex(QModelIndex());
    const BankRecSheet& sheet = m_model->sheet();
    // Each file on its own: the spreadsheet is still written when the sheet file is not.
    auto reporting = [](const std::function<void()>& write) {
        try {
            write();
        } catch (const std::exception& e) {
            showError(e);
        }
    };
    // Saves the working sheet file first, then the spreadsheet copy at the export path.
    reporting([&] { sheet.save(BankRecSheet::workingPath(DM->AppDir)); });
    reporting([&] { BankRecXlsx::write(sheet, BankRecSheet::exportPath(DM->AppDir)); });
    // A result that cannot be worked out leaves the wizard's "$ n/a", which it treats as not balanced.
    if (EndOfMonth) {
        // With no result the wizard is not called at all.
        if (const std::optional<Money> result = sheet.result())
            EndOfMonth->SetBankRecBalance(*result);
    }
}
