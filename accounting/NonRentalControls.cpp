#include "accounting/NonRentalControls.h"

#include "accounting/TrustLedger.h"
#include "platform/widgets/MoneyEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace NonRentalControls {

namespace {
constexpr int CommentsLength = 254;
}

QComboBox* paymentTypes(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems(TrustLedger::paymentTypes());
    box->setCurrentIndex(-1);
    return box;
}

QComboBox* yesNo(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems({QStringLiteral("YES"), QStringLiteral("NO")});
    box->setCurrentIndex(-1);
    return box;
}

MoneyEdit* amount(QWidget* parent, const char* name)
{
    auto* edit = named(new MoneyEdit(parent), name);
    edit->setAllowNegative(false);
    return edit;
}

QLineEdit* pickEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    return edit;
}

QLabel* pickPanel(QWidget* parent, const char* name)
{
    auto* panel = named(new QLabel(parent), name);
    panel->setTextFormat(Qt::RichText);
    panel->setMinimumHeight(48);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return panel;
}

QLineEdit* comments(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMaxLength(CommentsLength);
    return edit;
}

} // namespace NonRentalControls
