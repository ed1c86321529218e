/*
 * Builds and runs the agency's options dialog. The constructor creates six tab pages, each of
 * which makes its own member widgets. It then binds those widgets to columns of the options row
 * and of the expense-category rows through two RecordBinder objects, and wires up the buttons.
 * Each time the dialog is shown, FormShow reopens both binders from DM's queries, reloads the bank
 * list, the logo and the e-mail settings, and puts the options row into edit. SaveBtnClick saves
 * the row through its binder and then writes the e-mail fields back to DM. reject() is the single
 * exit point, and it stays shut while either binder refuses to close.
 */
#include "shell/OptionsForm.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/CheckBoxDelegate.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/RecordBinder.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"
#include "shell/LogoPicture.h"
#include "shell/OptionsRules.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>
#include <tuple>

// Starts null; no code in this file ever assigns it.
TOptionsSettings* OptionsSettings = nullptr;

namespace {

// The bank lookup's rows: the bank name in column 0 and its code in column 1, sorted by name.
constexpr const char* SelectBanks = R"(
SELECT bank, code
FROM banks
ORDER BY bank
)";

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and assigned in one expression.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A word-wrapped label, used for the long explanatory texts on the pages.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// With tab-changes-focus set, Tab moves to the next control instead of typing a tab character into
// the text.
QPlainTextEdit* memo(QWidget* parent, const char* name)
{
    auto* edit = named(new QPlainTextEdit(parent), name);
    edit->setTabChangesFocus(true);
    return edit;
}

} // namespace

TOptionsSettings::TOptionsSettings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      TitleImage(named(new QLabel(this), "TitleImage")),
      HeadingLabel(named(new QLabel(QStringLiteral("Options"), this), "HeadingLabel")),
      PageControl(named(new QTabWidget(this), "PageControl")),
      SaveBtn(named(new QPushButton(QStringLiteral("Save"), this), "SaveBtn")),
      CloseBtn(named(new QPushButton(QStringLiteral("Cancel"), this), "CloseBtn")), m_options(new RecordBinder(this)),
      m_categories(new RecordBinder(this))
{
    setObjectName(QStringLiteral("OptionsSettings"));
    setWindowTitle(QStringLiteral("OptionsSettings"));
    // The heading uses the label's default font at 1.5 times its point size, in bold; for example,
    // 9 pt becomes 13.5 pt.
    QFont headingFont = HeadingLabel->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    headingFont.setBold(true);
    HeadingLabel->setFont(headingFont);

    // The dialog itself shares help context 190 with its first page.
    HelpContext::set(this, 190);
    // The build functions run here, in array order, and each one creates the member widgets of its
    // page. Those members are unset until this point, so bindFields and the connects below must
    // come after this array.
    const std::tuple<QWidget*, const char*, int> pages[] = {
        {buildManagersTab(), "Managers Details", 190},
        {buildReportTab(), "Report Settings", 200},
        {buildDefaultMessagesTab(), "Default Messages / Alarm Reminders", 210},
        {buildReceiptTab(), "Receipt / Lease Agreement", 220},
        {buildGSTTab(), "GST / Expenses", 230},
        {buildEOMTab(), "End of Month", 240},
    };
    // Tabs appear in array order, and each page gets its own help context.
    for (const auto& [page, caption, context] : pages) {
        PageControl->addTab(page, QString::fromLatin1(caption));
        HelpContext::set(page, context);
    }
    bindFields();

    TitleImage->setPixmap(DM->ImageList32X32.pixmap(10));
    SaveBtn->setIcon(DM->ImageList16X16.icon(3));
    CloseBtn->setIcon(DM->ImageList16X16.icon(4));
    LoadLogoBtn->setIcon(DM->ImageList16X16.icon(41));

    connect(SaveBtn, &QPushButton::clicked, this, &TOptionsSettings::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TOptionsSettings::CloseBtnClick);
    connect(LoadLogoBtn, &QPushButton::clicked, this, &TOptionsSettings::LoadLogoBtnClick);
    connect(AuthenticationCheckBox, &QCheckBox::toggled, this, &TOptionsSettings::AuthenticationCheckBoxClick);
    connect(GSTAllowEditCheckBox, &QCheckBox::toggled, this, &TOptionsSettings::GSTAllowEditCheckBoxClick);
    // Whenever the bank choice changes, the code label shows the combo's current key as text. This
    // label is not bound, so this signal is its only source.
    connect(TrustBankDBLookupComboBox, &QComboBox::currentIndexChanged, this,
            [this] { BankCodeDBText->setText(TrustBankDBLookupComboBox->currentKey().toString()); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);
    auto* heading = new QHBoxLayout;
    heading->addWidget(TitleImage);
    heading->addWidget(HeadingLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    // The dialog has a fixed size, which matches the fixed-size window hint passed to QDialog.
    setFixedSize(714, 446);
}

QWidget* TOptionsSettings::buildManagersTab()
{
    auto* page = named(new QWidget, "ManagersTab");
    // Rich text filled in by FormShow from OptionsRules::managerDetailsHtml; it is not bound to
    // any column.
    ManagerDetailsHTML = named(new QLabel(page), "ManagerDetailsHTML");
    ManagerDetailsHTML->setTextFormat(Qt::RichText);
    ManagerDetailsHTML->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ManagerDetailsHTML->setWordWrap(true);
    EmailDBEdit = named(new QLineEdit(page), "EmailDBEdit");
    WebsiteDBEdit = named(new QLineEdit(page), "WebsiteDBEdit");
    PhoneDBEdit = named(new QLineEdit(page), "PhoneDBEdit");
    FaxDBEdit = named(new QLineEdit(page), "FaxDBEdit");

    auto* manager = new QGroupBox(QStringLiteral("Manager Details"), page);
    auto* managerForm = new QFormLayout(manager);
    managerForm->addRow(ManagerDetailsHTML);
    managerForm->addRow(QStringLiteral("Company email"), EmailDBEdit);
    managerForm->addRow(QStringLiteral("Company website"), WebsiteDBEdit);
    managerForm->addRow(QStringLiteral("Phone"), PhoneDBEdit);
    managerForm->addRow(QStringLiteral("Fax"), FaxDBEdit);

    TrustCompanyDBEdit = named(new QLineEdit(page), "TrustCompanyDBEdit");
    TrustBankDBLookupComboBox = named(new LookupCombo(page), "TrustBankDBLookupComboBox");
    TrustBankDBLookupComboBox->setColumnWidths({280, 70});
    TrustBankDBLookupComboBox->setMinimumContentsLength(20);
    BankCodeDBText = named(new QLabel(page), "BankCodeDBText");
    UserNumberDBEdit = named(new QLineEdit(page), "UserNumberDBEdit");
    TrustBSBDBMaskEdit = named(new BsbEdit(page), "TrustBSBDBMaskEdit");
    TrustAccountNoDBEdit = named(new QLineEdit(page), "TrustAccountNoDBEdit");
    UserTraceDBEdit = named(new QLineEdit(page), "UserTraceDBEdit");

    auto* bank = new QHBoxLayout;
    bank->addWidget(TrustBankDBLookupComboBox, 1);
    bank->addWidget(BankCodeDBText);
    auto* trust = new QGroupBox(QStringLiteral("Trust Account Bank Details"), page);
    auto* trustForm = new QFormLayout(trust);
    trustForm->addRow(QStringLiteral("Company"), TrustCompanyDBEdit);
    trustForm->addRow(QStringLiteral("Name Of Bank"), bank);
    trustForm->addRow(QStringLiteral("User Number"), UserNumberDBEdit);
    trustForm->addRow(QStringLiteral("BSB"), TrustBSBDBMaskEdit);
    trustForm->addRow(QStringLiteral("Account No."), TrustAccountNoDBEdit);
    trustForm->addRow(QStringLiteral("User Trace"), UserTraceDBEdit);

    // The manager group and the trust group each get stretch 1, so they share the page width
    // equally.
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(manager, 1);
    layout->addWidget(trust, 1);
    return page;
}

QWidget* TOptionsSettings::buildReportTab()
{
    auto* page = named(new QWidget, "ReportTab");
    LogoDBImage = named(new QLabel(page), "LogoDBImage");
    // The preview is a square with half of LogoPicture::MaximumSide on each side; showLogo scales
    // stored logos to fit this box.
    LogoDBImage->setFixedSize(LogoPicture::MaximumSide / 2, LogoPicture::MaximumSide / 2);
    LogoDBImage->setFrameShape(QFrame::StyledPanel);
    LogoDBImage->setAlignment(Qt::AlignCenter);
    LoadLogoBtn = named(new QPushButton(QStringLiteral("Load Logo"), page), "LoadLogoBtn");
    auto* logo = new QGroupBox(QStringLiteral("Company Logo"), page);
    auto* logoLayout = new QVBoxLayout(logo);
    logoLayout->addWidget(note(QStringLiteral("(displayed in top left of all reports)"), logo));
    logoLayout->addWidget(note(QStringLiteral("NOTE: Logo must be 300 x 300 pixels or smaller."), logo));
    logoLayout->addWidget(LogoDBImage, 0, Qt::AlignHCenter);
    logoLayout->addWidget(LoadLogoBtn);
    logoLayout->addStretch();

    // The e-mail widgets from here down to ledSalutation are not bound to the options row.
    // FormShow fills them from DM, and SaveBtnClick copies them back to DM.
    ledHost = named(new QLineEdit(page), "ledHost");
    AuthenticationCheckBox =
        named(new QCheckBox(QStringLiteral("My outgoing server (SMTP) requires authentication"), page), "AuthenticationCheckBox");
    PortEdit = named(new QSpinBox(page), "PortEdit");
    // Port values are limited to 1 through 9999.
    PortEdit->setRange(1, 9999);
    Username = named(new QLineEdit(page), "Username");
    Password = named(new QLineEdit(page), "Password");
    Password->setEchoMode(QLineEdit::Password);
    ledFrom = named(new QLineEdit(page), "ledFrom");
    ledSalutation = named(new QLineEdit(page), "ledSalutation");
    EmailBodyDBMemo = memo(page, "EmailBodyDBMemo");

    auto* email = new QGroupBox(QStringLiteral("Email Report Settings"), page);
    auto* emailForm = new QFormLayout(email);
    emailForm->addRow(QStringLiteral("Outgoing mail Server (SMTP)"), ledHost);
    emailForm->addRow(AuthenticationCheckBox);
    emailForm->addRow(QStringLiteral("Port"), PortEdit);
    emailForm->addRow(QStringLiteral("Username"), Username);
    emailForm->addRow(QStringLiteral("Password"), Password);
    emailForm->addRow(QStringLiteral("From email address"), ledFrom);
    emailForm->addRow(QStringLiteral("Default salutation (Dear, To, Hi, Good day)"), ledSalutation);
    emailForm->addRow(QStringLiteral("Email Body"), EmailBodyDBMemo);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(logo);
    layout->addWidget(email, 1);
    return page;
}

QWidget* TOptionsSettings::buildDefaultMessagesTab()
{
    auto* page = named(new QWidget, "DefaultMessagesTab");
    SpecialConditionsDBMemo = memo(page, "SpecialConditionsDBMemo");
    StatementDBMemo = memo(page, "StatementDBMemo");
    ReceiptDBMemo = memo(page, "ReceiptDBMemo");
    RentPaymentTextLabel = named(new QLabel(QStringLiteral("Rent Payment text"), page), "RentPaymentTextLabel");
    RentPaymentTextDBMemo = memo(page, "RentPaymentTextDBMemo");
    // These widgets are hidden but still bound to "rentpaymenttext" in bindFields.
    RentPaymentTextLabel->hide();
    RentPaymentTextDBMemo->hide();
    DontRemindForEdit = named(new QSpinBox(page), "DontRemindForEdit");
    // The reminder delay is limited to 1 through 60 minutes.
    DontRemindForEdit->setRange(1, 60);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Global Special Conditions (printed on lease Part 3, page 8)"), page));
    layout->addWidget(SpecialConditionsDBMemo);
    auto* pair = new QHBoxLayout;
    auto* statement = new QVBoxLayout;
    statement->addWidget(new QLabel(QStringLiteral("Owner Statement message (printed on bottom right)"), page));
    statement->addWidget(StatementDBMemo);
    auto* receipt = new QVBoxLayout;
    receipt->addWidget(new QLabel(QStringLiteral("Receipt Comment (printed on bottom of receipt)"), page));
    receipt->addWidget(ReceiptDBMemo);
    pair->addLayout(statement);
    pair->addLayout(receipt);
    layout->addLayout(pair);
    layout->addWidget(RentPaymentTextLabel);
    layout->addWidget(RentPaymentTextDBMemo);
    auto* alarms = new QGroupBox(QStringLiteral("Alarm Reminders"), page);
    auto* alarmsForm = new QFormLayout(alarms);
    alarmsForm->addRow(QStringLiteral("After closing Alert box, don't remind again for (mins)"), DontRemindForEdit);
    layout->addWidget(alarms);
    return page;
}

QWidget* TOptionsSettings::buildReceiptTab()
{
    auto* page = named(new QWidget, "ReceiptTab");
    NextReceiptNoEdit = named(new QSpinBox(page), "NextReceiptNoEdit");
    // Receipt numbers run from 1 up to the largest int.
    NextReceiptNoEdit->setRange(1, std::numeric_limits<int>::max());
    LeaseTypeDBRadioGroup = named(new RadioGroup(QStringLiteral("Receipt / Lease Type"), page), "LeaseTypeDBRadioGroup");
    // Each item pairs a state caption with a one-letter code.
    LeaseTypeDBRadioGroup->setItems({{QStringLiteral("ACT"), QStringLiteral("A")},
                                     {QStringLiteral("NSW"), QStringLiteral("N")},
                                     {QStringLiteral("NT"), QStringLiteral("T")},
                                     {QStringLiteral("QLD"), QStringLiteral("Q")},
                                     {QStringLiteral("TAS"), QStringLiteral("S")},
                                     {QStringLiteral("VIC"), QStringLiteral("V")},
                                     {QStringLiteral("WA"), QStringLiteral("W")}},
                                    2);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Next receipt no."), NextReceiptNoEdit);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(LeaseTypeDBRadioGroup);
    layout->addWidget(note(QStringLiteral("For States other than QLD and NSW we recommend the use of lease agreements "
                                          "available for download on your Real Estate authority website"),
                           page));
    layout->addStretch();
    return page;
}

QWidget* TOptionsSettings::buildGSTTab()
{
    auto* page = named(new QWidget, "GSTTab");
    GSTEdit = named(new MoneyEdit(page), "GSTEdit");
    GSTEdit->setDecimals(2);
    // GSTEdit is enabled only while this box is ticked (see GSTAllowEditCheckBoxClick), and
    // FormShow unticks it on every show.
    GSTAllowEditCheckBox = named(new QCheckBox(QStringLiteral("Check box to allow GST change"), page), "GSTAllowEditCheckBox");
    UserDefinedFeeDBEdit = named(new QLineEdit(page), "UserDefinedFeeDBEdit");
    auto* gst = new QHBoxLayout;
    gst->addWidget(GSTEdit);
    gst->addWidget(GSTAllowEditCheckBox);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("GST %"), gst);
    top->addRow(QStringLiteral("User Defined Fee"), UserDefinedFeeDBEdit);

    ExpenseCategoryDBGrid = named(new QTableView(page), "ExpenseCategoryDBGrid");
    ExpenseCategoryDBGrid->verticalHeader()->hide();
    ExpenseCategoryDBGrid->verticalHeader()->setDefaultSectionSize(20);
    // The delegate is made here, but FormShow attaches it to the grid's "gst" column, because that
    // column's index is known only once the model is open.
    m_gstCells = new CheckBoxDelegate(ExpenseCategoryDBGrid);
    ExpenseTitleDBEdit = named(new QLineEdit(page), "ExpenseTitleDBEdit");
    CategoryDBText = named(new QLabel(page), "CategoryDBText");
    ExpenseGSTDBCheckBox = named(new QCheckBox(QStringLiteral("Calculate GST"), page), "ExpenseGSTDBCheckBox");
    auto* categories = new QGroupBox(QStringLiteral("Expense Categories"), page);
    auto* categoryForm = new QFormLayout;
    categoryForm->addRow(QStringLiteral("Expense Title"), ExpenseTitleDBEdit);
    categoryForm->addRow(QStringLiteral("Category"), CategoryDBText);
    categoryForm->addRow(ExpenseGSTDBCheckBox);
    auto* categoriesLayout = new QVBoxLayout(categories);
    categoriesLayout->addWidget(ExpenseCategoryDBGrid, 1);
    categoriesLayout->addLayout(categoryForm);

    // These three boxes are bound to "commGST", "manGST" and "userGST" in bindFields.
    DBCheckBox1 = named(new QCheckBox(QStringLiteral("Commission Calculate GST"), page), "DBCheckBox1");
    DBCheckBox2 = named(new QCheckBox(QStringLiteral("Management Fee Calculate GST"), page), "DBCheckBox2");
    DBCheckBox3 = named(new QCheckBox(QStringLiteral("User Defined Fee Calculate GST"), page), "DBCheckBox3");
    auto* commissions = new QGroupBox(QStringLiteral("Calculate GST on  Commissions"), page);
    auto* commissionsLayout = new QVBoxLayout(commissions);
    for (QCheckBox* box : {DBCheckBox1, DBCheckBox2, DBCheckBox3})
        commissionsLayout->addWidget(box);
    auto* warning = note(QStringLiteral("VERY IMPORTANT... by default these 3 commissions all calculate GST and this is true "
                                        "for 99% of situations. Please DO NOT change unless you know the reason for unticking "
                                        "these options!!!"),
                         commissions);
    warning->setStyleSheet(QStringLiteral("color: #b00000"));
    commissionsLayout->addWidget(warning);
    commissionsLayout->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(categories, 1);
    auto* layout = new QHBoxLayout(page);
    // The left column and the commissions group split the width 3:2.
    layout->addLayout(left, 3);
    layout->addWidget(commissions, 2);
    return page;
}

QWidget* TOptionsSettings::buildEOMTab()
{
    auto* page = named(new QWidget, "EOMTab");
    DBEOMFromPicker = named(new DatePicker(page), "DBEOMFromPicker");
    DBEOMToPicker = named(new DatePicker(page), "DBEOMToPicker");
    auto* period = new QGroupBox(QStringLiteral("End of Month"), page);
    auto* form = new QFormLayout(period);
    form->addRow(QStringLiteral("From"), DBEOMFromPicker);
    form->addRow(QStringLiteral("To"), DBEOMToPicker);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(period);
    layout->addStretch();
    return page;
}

void TOptionsSettings::bindFields()
{
    // Each entry pairs a widget with the options-row column that m_options loads it from and saves
    // it into.
    const QList<std::pair<QWidget*, const char*>> fields = {
        {EmailDBEdit, "comp_email"},          {WebsiteDBEdit, "comp_website"},
        {PhoneDBEdit, "phone"},               {FaxDBEdit, "fax"},
        {TrustCompanyDBEdit, "trust_company"}, {TrustBankDBLookupComboBox, "trust_bank"},
        {UserNumberDBEdit, "trust_usernumber"}, {TrustBSBDBMaskEdit, "trust_BSB"},
        {TrustAccountNoDBEdit, "trust_accountno"}, {UserTraceDBEdit, "trust_usertrace"},
        {EmailBodyDBMemo, "email_body"},      {SpecialConditionsDBMemo, "specialconditions"},
        {StatementDBMemo, "ownerstatementtext"}, {ReceiptDBMemo, "receiptcomment"},
        {RentPaymentTextDBMemo, "rentpaymenttext"}, {DontRemindForEdit, "alertnextshow"},
        {NextReceiptNoEdit, "nextreceipt"},   {LeaseTypeDBRadioGroup, "leasetype"},
        {GSTEdit, "gst"},                     {UserDefinedFeeDBEdit, "userdefinedfee"},
        {DBCheckBox1, "commGST"},             {DBCheckBox2, "manGST"},
        {DBCheckBox3, "userGST"},             {DBEOMFromPicker, "start_of_month"},
        {DBEOMToPicker, "end_of_month"},
    };
    for (const auto& [widget, column] : fields)
        m_options->bind(widget, QString::fromLatin1(column));
    // SaveBtn is handed to the binder as its edit control, and validate() is installed as the
    // check the binder runs.
    m_options->setEditControls({SaveBtn});
    m_options->setSaveHeading(QString::fromLatin1(OptionsRules::SaveHeading));
    m_options->setCloseRefusal(QString::fromLatin1(OptionsRules::CloseRefusal));
    m_options->setValidator([this] { return validate(); });

    // The categories binder drives both the grid and the three editors beneath it, with auto-edit
    // switched on.
    m_categories->setGrid(ExpenseCategoryDBGrid);
    m_categories->bind(ExpenseTitleDBEdit, QStringLiteral("expensetitle"));
    m_categories->bind(CategoryDBText, QStringLiteral("category"));
    m_categories->bind(ExpenseGSTDBCheckBox, QStringLiteral("gst"));
    m_categories->setAutoEdit(true);
}

QStringList TOptionsSettings::validate() const
{
    // The receipt number is read as the binder's text and GST as a Money value from the stored
    // field. The dates come from the pickers, so the From date is read even while it is disabled.
    return OptionsRules::saveLines(*DM, m_options->text(QStringLiteral("nextreceipt")), DBEOMFromPicker->date(),
                                   DBEOMToPicker->date(), Money::fromDb(m_options->value(QStringLiteral("gst"))));
}

void TOptionsSettings::showEvent(QShowEvent* event)
{
    // The base handler runs first; then FormShow runs on every show, not only the first, so
    // reopening the dialog reloads everything from the database.
    QDialog::showEvent(event);
    FormShow();
}

void TOptionsSettings::FormShow()
{
    // The dialog always opens on the first tab.
    PageControl->setCurrentIndex(0);
    ManagerDetailsHTML->setText(OptionsRules::managerDetailsHtml(*DM));

    QSqlTableModel* categories = DM->ExpenseCategoryQuery;
    // The model is opened first so that the fieldIndex lookups below work. Then catID is hidden,
    // and expensetitle is moved to the first visual column and stretched to fill the grid.
    m_categories->open(categories);
    QHeaderView* header = ExpenseCategoryDBGrid->horizontalHeader();
    ExpenseCategoryDBGrid->hideColumn(categories->fieldIndex(QStringLiteral("catID")));
    header->moveSection(header->visualIndex(categories->fieldIndex(QStringLiteral("expensetitle"))), 0);
    header->setSectionResizeMode(categories->fieldIndex(QStringLiteral("expensetitle")), QHeaderView::Stretch);
    // The captions are set on DM's shared model, so any other view of the same model shows them as
    // well.
    const std::pair<const char*, const char*> captions[] = {{"expensetitle", "Expense Title"}, {"category", "Category"}, {"gst", "GST"}};
    for (const auto& [column, caption] : captions)
        categories->setHeaderData(categories->fieldIndex(QString::fromLatin1(column)), Qt::Horizontal, QString::fromLatin1(caption));
    ExpenseCategoryDBGrid->setItemDelegateForColumn(categories->fieldIndex(QStringLiteral("gst")), m_gstCells);

    // Clearing first stops the bank rows from piling up when the dialog is shown more than once.
    TrustBankDBLookupComboBox->clearRows();
    Query banks(DM->db(), QString::fromLatin1(SelectBanks));
    TrustBankDBLookupComboBox->loadRows(banks, 1);

    // The options row goes into edit as soon as it opens, and stays there until Save or Cancel.
    // showLogo must come after open because it reads the row's "logo" value.
    m_options->open(DM->OptionsQuery);
    m_options->edit();
    showLogo();

    // The From date can be changed only when OptionsRules::monthLocked reports false.
    DBEOMFromPicker->setEnabled(!OptionsRules::monthLocked(DM->db()));
    GSTAllowEditCheckBox->setChecked(false);
    // setChecked emits toggled only when the state actually changes. If the box was already
    // unticked there is no signal, so the handler is called directly to make sure GSTEdit is
    // disabled.
    GSTAllowEditCheckBoxClick();

    // DM's e-mail fields are loaded before they are copied into the widgets.
    // AuthenticationCheckBoxClick is called directly for the same reason as the GST handler above.
    DM->GetEmailOptions();
    ledHost->setText(DM->SMTPHost);
    ledFrom->setText(DM->MailFrom);
    PortEdit->setValue(DM->SMTPPort);
    AuthenticationCheckBox->setChecked(DM->SMTPAuth);
    AuthenticationCheckBoxClick();
    Username->setText(DM->SMTPUsername);
    Password->setText(DM->SMTPPassword);
    ledSalutation->setText(DM->Salutation);
}

void TOptionsSettings::showLogo()
{
    // A null image sets an empty pixmap, which clears the preview. Otherwise the image is scaled
    // to the label keeping its aspect ratio; for example, a picture twice as wide as it is tall
    // fills the label's width and half its height.
    const QImage logo = LogoPicture::fromStored(m_options->value(QStringLiteral("logo")).toByteArray());
    LogoDBImage->setPixmap(logo.isNull() ? QPixmap()
                                         : QPixmap::fromImage(logo).scaled(LogoDBImage->size(), Qt::KeepAspectRatio,
                                                                           Qt::SmoothTransformation));
}

void TOptionsSettings::AuthenticationCheckBoxClick()
{
    Username->setEnabled(AuthenticationCheckBox->isChecked());
    Password->setEnabled(AuthenticationCheckBox->isChecked());
}

void TOptionsSettings::GSTAllowEditCheckBoxClick()
{
    GSTEdit->setEnabled(GSTAllowEditCheckBox->isChecked());
}

void TOptionsSettings::SaveBtnClick()
{
    // If the binder's save fails, the dialog stays open and DM's e-mail settings are left
    // untouched.
    if (!m_options->save())
        return;
    DM->SMTPHost = ledHost->text();
    DM->MailFrom = ledFrom->text();
    DM->SMTPPort = PortEdit->value();
    DM->SMTPAuth = AuthenticationCheckBox->isChecked();
    DM->SMTPUsername = Username->text();
    DM->SMTPPassword = Password->text();
    DM->Salutation = ledSalutation->text();
    // This try block covers only the e-mail write, so a database error here still lets the dialog
    // close.
    try {
        DM->SetEmailOptions();
    } catch (const DbError& e) {
        // The options row is saved; only the e-mail settings could not all be kept.
        Dialogs::warning(e.message());
    }
    // On a QDialog, close() runs through the close event into reject(), so both binders' canClose
    // checks still apply after a save.
    close();
}

void TOptionsSettings::CloseBtnClick()
{
    // Cancelling first takes the options row out of edit, so reject()'s check on m_options can
    // pass; the categories binder is still asked.
    m_options->cancel();
    close();
}

void TOptionsSettings::LoadLogoBtnClick()
{
    const QString path = Dialogs::openFileName(QStringLiteral("Select a Logo"), DM->AppDir,
                                               QStringLiteral("JPEG image (*.jpg);;BMP image (*.bmp)"));
    // An empty path means the file dialog was cancelled, and nothing changes.
    if (path.isEmpty())
        return;
    QString error;
    const QImage logo = LogoPicture::load(path, &error);
    if (logo.isNull()) {
        Dialogs::error(error);
        return;
    }
    if (!LogoPicture::fits(logo)) {
        Dialogs::warning(QString::fromLatin1(LogoPicture::TooBig));
        return;
    }
    // The logo is put into the row being edited only; it reaches the database when Save succeeds,
    // and Cancel drops it.
    m_options->setValue(QStringLiteral("logo"), LogoPicture::stored(logo));
    showLogo();
}

void TOptionsSettings::reject()
{
    // The options binder is asked first; if it refuses, the short-circuit means the categories
    // binder is never asked. Nothing is closed unless both agree.
    if (!m_options->canClose() || !m_categories->canClose())
        return;
    // Both binders are closed before QDialog::reject hides the dialog, so the next show starts by
    // reopening them.
    m_options->close();
    m_categories->close();
    QDialog::reject();
}
