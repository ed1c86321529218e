/*
 * Builds the banks register window on RegisterForm: a grid over the data module's banks query, and
 * two edits bound by field name to bank and code. The binder is given validate as its save check,
 * which passes the typed name and code, plus the edited row's ID, to BankValidation. The delete
 * button refuses the trust account's bank first, then asks before removing the current row.
 */
#include "accounting/BanksForm.h"

#include "accounting/BankValidation.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/RecordBinder.h"
#include "register/RegisterWindow.h"
#include "shell/DataModule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlTableModel>
#include <QTableView>

TBanks* Banks = nullptr;

using RegisterWindow::named;

TBanks::TBanks(QWidget* parent)
    : RegisterForm(QStringLiteral("Banks Setup"), parent), BanksGrid(named(new QTableView(this), "BanksGrid")),
      BankNameDBEdit(named(new QLineEdit(this), "BankNameDBEdit")), BankCodeDBEdit(named(new QLineEdit(this), "BankCodeDBEdit"))
{
    setUpRegister(BanksGrid, BankNameDBEdit, Rows::Deletable,
                  {{QStringLiteral("Bank"), QStringLiteral("bank")}, {QStringLiteral("Code"), QStringLiteral("code")}},
                  QString::fromLatin1(BankValidation::SaveHeading));
    setObjectName(QStringLiteral("Banks"));
    setWindowTitle(QStringLiteral("Banks"));

    // Codes are typed as capitals, and a code is three letters.
    BankCodeDBEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), this));
    // textEdited fires only on the user's typing, not on the setText below, so the uppercasing
    // does not trigger itself again; the cursor is put back because setText moves it to the end.
    connect(BankCodeDBEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = BankCodeDBEdit->cursorPosition();
            BankCodeDBEdit->setText(text.toUpper());
            BankCodeDBEdit->setCursorPosition(cursor);
        }
    });
    BanksGrid->verticalHeader()->hide();

    m_binder->bind(BankNameDBEdit, QStringLiteral("bank"));
    m_binder->bind(BankCodeDBEdit, QStringLiteral("code"));
    // The binder's save check is this form's validate, so the database rules in BankValidation
    // apply to every save through it.
    m_binder->setValidator([this] { return validate(); });
    connect(DeleteBtn, &QPushButton::clicked, this, &TBanks::DeleteBtnClick);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Bank Name"), BankNameDBEdit);
    fields->addRow(QStringLiteral("Code"), BankCodeDBEdit);
    layOutRegister(23, BanksGrid, fields, 520, 480);
    // Enter still presses the focused command in this window.
    for (QPushButton* b : {EditBtn, AddBtn, DeleteBtn, SaveBtn, CancelBtn, CloseBtn})
        b->setAutoDefault(true);
}

void TBanks::FormShow()
{
    SearchFieldComboBox->setCurrentIndex(0);
    m_binder->open(DM->BanksQuery);
    // Hidden and titled after open, since fieldIndex needs the query's columns; the ID stays out
    // of sight and the bank name takes the spare width.
    BanksGrid->hideColumn(DM->BanksQuery->fieldIndex(QStringLiteral("bankID")));
    DM->BanksQuery->setHeaderData(DM->BanksQuery->fieldIndex(QStringLiteral("bank")), Qt::Horizontal, QStringLiteral("Bank"));
    DM->BanksQuery->setHeaderData(DM->BanksQuery->fieldIndex(QStringLiteral("code")), Qt::Horizontal, QStringLiteral("Code"));
    BanksGrid->horizontalHeader()->setSectionResizeMode(DM->BanksQuery->fieldIndex(QStringLiteral("bank")), QHeaderView::Stretch);
}

// While editing, the stored bankID lets the row keep its own code; when adding, a null ID makes
// every existing bank with that code a clash.
QStringList TBanks::validate() const
{
    return BankValidation::saveLines(DM->db(), m_binder->text(QStringLiteral("bank")), m_binder->text(QStringLiteral("code")),
                                     m_binder->state() == RecordBinder::State::Edit ? m_binder->storedValue(QStringLiteral("bankID"))
                                                                                     : QVariant());
}

void TBanks::DeleteBtnClick()
{
    // A negative row means nothing is selected, as in an empty grid, so there is nothing to
    // delete.
    if (m_binder->currentRow() < 0)
        return;
    // The trust account's bank fills the header of every bank file; it cannot go.
    if (BankValidation::isTrustBank(DM->db(), m_binder->text(QStringLiteral("code")))) {
        Dialogs::warning(QString::fromLatin1(BankValidation::TrustBankRefusal));
        return;
    }
    // Only a YES answer deletes, and the question names the bank so the user sees which row goes.
    if (Dialogs::question(BankValidation::deleteQuestion(m_binder->text(QStringLiteral("bank")))))
        m_binder->deleteCurrent();
}
