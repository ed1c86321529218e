#pragma once

#include "ConnectedDataModule.h"

#include <QByteArray>
#include <QDate>

// An agency for report tests: a program folder whose reports/ holds the program's templates, and
// a database with the options row and agency identity filled in, one owner, one property, one
// lease with every field set, a rent receipt, a voided bond receipt and a month of transactions.
// Installed as DM for its lifetime.
class ReportFixture {
public:
    ReportFixture();

    TDM& dm() { return m_data.dm; }
    Database& db() { return m_data.db(); }
    QString folder() const { return m_data.folder(); }
    void exec(const QString& sql) { m_data.exec(sql); }
    QVariant scalar(const QString& sql) { return m_data.scalar(sql); }

    static const QDate MonthStart;
    static const QDate MonthEnd;
    static constexpr const char* RentReceipt = "1001";
    static constexpr const char* VoidedReceipt = "1002";
    qint64 leaseID = 0;
    qint64 ownerID = 0;

    // The agency's logo: a small picture drawn here, stored in the options row.
    static QByteArray logoPng();

private:
    void fillAgency();
    void fillRegister();
    void fillMoney();

    ConnectedDataModule m_data;
};
