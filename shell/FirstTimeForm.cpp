/*
 * Builds the first-time setup dialog: two date pickers for the open month and a receipt-number
 * box, set beside a banner picture. Each showing reloads the stored values through FirstTimeSetup
 * and clears Saved. OK validates the values and stays open with a warning on failure; otherwise it
 * saves and accepts. Every close request goes through reject, which refuses until Saved is true,
 * so a successful OK is the only way out.
 */
#include "shell/FirstTimeForm.h"

#include "platform/dialogs/Dialogs.h"
#include "shell/DataModule.h"
#include "shell/FirstTimeSetup.h"
#include "shell/HelpContext.h"
#include "shell/PictureFile.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

// Starts null; nothing in this file assigns it.
TFirstTime* FirstTime = nullptr;

namespace {

// Dates show day first, the same pattern DisplayText::date uses, and the drop-down calendar saves
// typing a whole date.
QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the system buttons, so
// the window offers no close box.
TFirstTime::TFirstTime(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FirstTimeLabel(new QLabel(QStringLiteral("First time setup..."), this)),
      FirstTimeInfoLabel(new QLabel(QStringLiteral("To get started you need to set the 'End Of Month' start and end dates "
                                                   "for the current month and the receipt no you wish to start at."),
                                    this)),
      SOMPicker(datePicker(this, "SOMPicker")), EOMPicker(datePicker(this, "EOMPicker")),
      NextReceiptNoEdit(new QSpinBox(this)), OKBtn(new QPushButton(QStringLiteral("Save Setup"), this))
{
    setObjectName(QStringLiteral("FirstTime"));
    setWindowTitle(QStringLiteral("First Time Setup"));
    HelpContext::set(this, HelpContextFirstTime);

    auto* title = new QLabel(QStringLiteral("Welcome to Quorvalen V6"), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    QFont titleFont = title->font();
    // One and a half times the base size, e.g. a 9-point font becomes 13.5 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);

    FirstTimeLabel->setObjectName(QStringLiteral("FirstTimeLabel"));
    QFont bold = FirstTimeLabel->font();
    bold.setBold(true);
    FirstTimeLabel->setFont(bold);
    FirstTimeInfoLabel->setObjectName(QStringLiteral("FirstTimeInfoLabel"));
    FirstTimeInfoLabel->setWordWrap(true);

    NextReceiptNoEdit->setObjectName(QStringLiteral("NextReceiptNoEdit"));
    // Receipt numbers start at 1; the top of the range is just the largest int the box can hold.
    NextReceiptNoEdit->setRange(1, std::numeric_limits<int>::max());
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Picture 3 of the 16-pixel list is the save glyph.
    OKBtn->setIcon(DM->ImageList16X16.icon(3));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TFirstTime::OKBtnClick);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Start of Month"), SOMPicker);
    fields->addRow(QStringLiteral("End of Month"), EOMPicker);
    fields->addRow(QStringLiteral("Next receipt no."), NextReceiptNoEdit);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(18, 16, 18, 16);
    content->setSpacing(10);
    content->addWidget(title);
    content->addWidget(FirstTimeLabel);
    content->addWidget(FirstTimeInfoLabel);
    content->addSpacing(6);
    content->addLayout(fields);
    content->addStretch();
    content->addLayout(buttons);

    PictureFile::layOutBesideBanner(this, content, DM->AppDir + QStringLiteral("resources/fade.jpg"), 500, 330);
}

void TFirstTime::showEvent(QShowEvent* event)
{
    // The base class runs first, then the fields are refilled, so each showing starts from what
    // the database holds.
    QDialog::showEvent(event);
    FormShow();
}

void TFirstTime::FormShow()
{
    // Cleared on each showing, so the close guard applies again even if an earlier showing was
    // saved.
    Saved = false;
    const FirstTimeSetup values = FirstTimeSetup::load(DM->db());
    // A stored date that is missing or unreadable comes back invalid and falls back to today.
    SOMPicker->setDate(values.startOfMonth.isValid() ? values.startOfMonth : QDate::currentDate());
    EOMPicker->setDate(values.endOfMonth.isValid() ? values.endOfMonth : QDate::currentDate());
    NextReceiptNoEdit->setValue(values.nextReceipt);
}

void TFirstTime::OKBtnClick()
{
    FirstTimeSetup values;
    values.startOfMonth = SOMPicker->date();
    values.endOfMonth = EOMPicker->date();
    values.nextReceipt = NextReceiptNoEdit->value();
    const QStringList lines = values.validate();
    if (!lines.isEmpty()) {
        // The warning reads as the heading, then one " - " line per failed check, e.g. " - End of
        // Month dates are invalid".
        Dialogs::warning(QString::fromLatin1(FirstTimeSetup::Heading) + QStringLiteral("\n - ") + lines.join(QStringLiteral("\n - ")));
        return;
    }
    // Set first: should the write fail, the window can still be closed, and setup is offered
    // again at the next start.
    Saved = true;
    values.save(DM->db());
    // accept closes through QDialog directly and does not pass through the reject guard below.
    accept();
}

void TFirstTime::reject()
{
    // Escape and the window's own close request both arrive here, so either one is refused until
    // OK has succeeded.
    if (!Saved) {
        Dialogs::message(QStringLiteral("Please Save or Cancel before closing!"));
        return;
    }
    QDialog::reject();
}
