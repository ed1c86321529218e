#pragma once

#include "platform/money/Money.h"
#include "register/LeaseStatus.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// One row of `lease` as typed values. The property's and the owner's details are copies taken
// when the lease was created; later changes to those rows do not reach the lease.
struct LeaseRecord {
    // What a tenant branch number reads when none was typed; stored as it stands.
    static constexpr const char* EmptyBsb = "   -   ";

    struct Tenant {
        QString name;     // never holds a comma when entered through the wizard
        QDate dob;
        QString contact;
        friend bool operator==(const Tenant&, const Tenant&) = default;
    };

    qint64 leaseID = 0;
    QString propertyID;
    qint64 ownerID = 0;
    LeaseStatus status = LeaseStatus::Future;
    // The terms are fixed when the lease is created.
    QDate leasefrom;
    QDate leaseto;          // the last day, included
    QString payperiod;      // PayPeriodCode
    Money payamount;        // whole cents

    QString property_street, property_suburb, property_city, property_state, property_postcode, property_country;
    QString property_phone;
    bool petsallowed = false;
    QString petdetails;
    bool pay_phone = false, pay_water = false, pay_electricity = false, pay_gas = false;

    QString owner_firstname, owner_lastname, owner_street, owner_suburb, owner_city, owner_state, owner_postcode,
        owner_country;
    QString owner_phone, owner_fax, owner_mobile, owner_email;

    std::array<Tenant, 3> tenants;   // tenants 2 and 3 may be empty
    QString tenant_email;
    QString notice_address;
    QString bondno;
    Money bondpaid;
    bool useATScharge = false;
    QString ATSdetails;
    Money ATSamount;
    QString rentpaidon, rentpaidday, methodofrent, placeofrent;

    bool tenantABA = false;          // include the lease in tenant direct-debit files
    QString tenantBSB = QString::fromLatin1(EmptyBsb);
    QString tenantaccountnum, tenantaccname, tenantlodgeref;

    friend bool operator==(const LeaseRecord&, const LeaseRecord&) = default;

    // The lease of that key; nothing when there is none. Raises DbError.
    static std::optional<LeaseRecord> load(QSqlDatabase& db, qint64 leaseID);

    // Writes what the lease window may change: the status, the tenants and their bank details,
    // the property's phone, pets and service flags, and the owner's phone, fax, mobile and
    // e-mail. The terms and the other copies stay as created. Raises DbError.
    void saveEditable(QSqlDatabase& db) const;
};
