/*
 * Builds the non-rental income dialog. A function combo box picks one of four pages held in a tab
 * widget, and the combo index, tab index and m_pages slot all equal the Function value. Each show
 * hides every tab and clears the combo without firing its change signal. Choosing a function shows
 * only that tab, runs the page's setup and puts its help line in the details label. Accept hands
 * off to the chosen page's process and closes only when that returns true; Cancel rejects.
 */
#include "accounting/NonRentalForm.h"

#include "accounting/BondPage.h"
#include "accounting/DepositPage.h"
#include "accounting/JournalPage.h"
#include "accounting/NonRentalPage.h"
#include "accounting/OtherIncomePage.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/MiniHtml.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TNonRental* NonRental = nullptr;

namespace {

constexpr int HelpContextNumber = 350;
constexpr int FirstPageIcon = 20;   // bond 20, deposit 21, other 22, journal 23
constexpr const char* NoFunction = "<IMG SRC=\"idx:24\"> Select a function type from the drop down list!";
constexpr const char* PageHelp = "<IMG SRC=\"idx:%1\"> Press F1 to show HELP";

} // namespace

TNonRental::TNonRental(QWidget* parent)
    : QDialog(parent), FunctionComboBox(new QComboBox(this)), FunctionPageControl(new QTabWidget(this)),
      HTMLDetails(new QLabel(this)), SaveBtn(new QPushButton(QStringLiteral("Accept"), this)),
      CloseBtn(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("NonRental"));
    setWindowTitle(QStringLiteral("Non Rental Income"));
    FunctionComboBox->setObjectName(QStringLiteral("FunctionComboBox"));
    FunctionPageControl->setObjectName(QStringLiteral("FunctionPageControl"));
    HTMLDetails->setObjectName(QStringLiteral("HTMLDetails"));
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    // The item order must follow the Function enum. addPage takes tab captions from
    // itemText(function), and both FunctionComboBoxChange and SaveBtnClick read the combo index as
    // a Function.
    FunctionComboBox->addItems({QStringLiteral("Bond"), QStringLiteral("Deposit"), QStringLiteral("Other"), QStringLiteral("Journal")});
    // Pages are added in enum order, so tab i belongs to Function i; setupPage's setTabVisible
    // loop depends on this.
    addPage(Bond, new BondPage(this), "BondTabSheet");
    addPage(Deposit, new DepositPage(this), "DepositTabSheet");
    addPage(Other, new OtherIncomePage(this), "OtherTabSheet");
    addPage(Journal, new JournalPage(this), "JournalTabSheet");
    FormCreate();

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Select Function type"), this));
    choice->addWidget(FunctionComboBox);
    choice->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HTMLDetails, 1);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(FunctionPageControl, 1);
    // Holds the buttons at the foot while no function is chosen and the pages are hidden.
    layout->addStretch(0);
    layout->addLayout(buttons);
    resize(800, 600);

    // FormShow blocks this connection while it clears the combo. Otherwise, any index change,
    // including a change to -1, reaches FunctionComboBoxChange.
    connect(FunctionComboBox, &QComboBox::currentIndexChanged, this, &TNonRental::FunctionComboBoxChange);
    connect(SaveBtn, &QPushButton::clicked, this, &TNonRental::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TNonRental::CloseBtnClick);
}

void TNonRental::addPage(Function function, NonRentalPage* page, const char* tabName)
{
    m_pages[function] = page;
    // A null page still gets a blank placeholder sheet, so the later tab indices keep matching
    // their Function values. For that function, setupPage skips setup and processPage returns
    // false.
    QWidget* sheet = page ? static_cast<QWidget*>(page) : new QWidget(this);
    sheet->setObjectName(QString::fromLatin1(tabName));
    FunctionPageControl->addTab(sheet, FunctionComboBox->itemText(function));
}

void TNonRental::setPreview(const Receipting::Preview& preview)
{
    // Only non-null pages get the preview.
    for (NonRentalPage* page : m_pages)
        if (page)
            page->setPreview(preview);
}

void TNonRental::FormCreate()
{
    HelpContext::set(this, HelpContextNumber);
    // When DM is null, the window and buttons get no icons, but the help context and rich text are
    // still set.
    if (DM) {
        setWindowIcon(DM->ImageList32X32.icon(17));
        SaveBtn->setIcon(DM->ImageList16X16.icon(3));
        CloseBtn->setIcon(DM->ImageList16X16.icon(4));
    }
    HTMLDetails->setTextFormat(Qt::RichText);
}

void TNonRental::showEvent(QShowEvent* event)
{
    // The base show runs first; FormShow then resets the dialog every time it is shown, not only
    // the first time.
    QDialog::showEvent(event);
    FormShow();
}

void TNonRental::FormShow()
{
    // Hiding every tab and the tab widget leaves only the combo and the buttons visible. The
    // stretch added in the constructor keeps the buttons at the foot.
    for (int i = 0; i < Functions; ++i)
        FunctionPageControl->setTabVisible(i, false);
    FunctionPageControl->setVisible(false);
    // The blocker lasts until FormShow returns. It keeps setCurrentIndex(-1) from calling
    // FunctionComboBoxChange.
    const QSignalBlocker quiet(FunctionComboBox);
    FunctionComboBox->setCurrentIndex(-1);
    setDetails(QString::fromLatin1(NoFunction));
}

void TNonRental::setDetails(const QString& miniHtml)
{
    // The unrendered mini-HTML is kept as a dynamic property on the label, next to the rich text
    // rendered from it.
    HTMLDetails->setProperty("miniHtml", miniHtml);
    // Image indices in the mini-HTML are turned into paths from DM's 16x16 image list.
    HTMLDetails->setText(MiniHtml::toRichText(miniHtml, [](int index) { return DM->ImageList16X16.picturePath(index); }, true));
}

void TNonRental::FunctionComboBoxChange()
{
    // Index -1 means no function chosen and falls to the default, which does nothing.
    switch (FunctionComboBox->currentIndex()) {
    case Bond: SetupBond(); break;
    case Deposit: SetupDeposit(); break;
    case Other: SetupOther(); break;
    case Journal: SetupJournal(); break;
    default: break;
    }
}

void TNonRental::setupPage(Function function)
{
    for (int i = 0; i < Functions; ++i)
        FunctionPageControl->setTabVisible(i, i == function);
    FunctionPageControl->setCurrentIndex(function);
    FunctionPageControl->setVisible(true);
    // The page is prepared after it becomes visible; setup discards whatever the page held from an
    // earlier choice.
    if (m_pages[function])
        m_pages[function]->setup();
    // The help icon is FirstPageIcon plus the function. For example, Deposit (1) gives idx:21 and
    // Journal (3) gives idx:23.
    setDetails(QString::fromLatin1(PageHelp).arg(FirstPageIcon + function));
}

bool TNonRental::processPage(Function function)
{
    // A missing page short-circuits to false, and the dialog stays open.
    return m_pages[function] && m_pages[function]->process();
}

void TNonRental::SetupBond() { setupPage(Bond); }
void TNonRental::SetupDeposit() { setupPage(Deposit); }
void TNonRental::SetupOther() { setupPage(Other); }
void TNonRental::SetupJournal() { setupPage(Journal); }
bool TNonRental::ProcessBond() { return processPage(Bond); }
bool TNonRental::ProcessDeposit() { return processPage(Deposit); }
bool TNonRental::ProcessOther() { return processPage(Other); }
bool TNonRental::ProcessJournal() { return processPage(Journal); }

void TNonRental::SaveBtnClick()
{
    bool saved = false;
    switch (FunctionComboBox->currentIndex()) {
    case Bond: saved = ProcessBond(); break;
    case Deposit: saved = ProcessDeposit(); break;
    case Other: saved = ProcessOther(); break;
    case Journal: saved = ProcessJournal(); break;
    // With no function chosen, the user is told and the dialog stays open.
    default: Dialogs::information(QStringLiteral("You must select a Function!")); return;
    }
    // A page that refuses or fails to save returns false, so the dialog stays open for correction.
    if (saved)
        accept();
}

void TNonRental::CloseBtnClick()
{
    reject();
}
