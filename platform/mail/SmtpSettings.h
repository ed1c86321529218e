#pragma once

#include <QString>

// Where and how to hand a message over. The password is only ever passed to the server.
struct SmtpSettings {
    QString host;
    int port = 25;
    bool login = false;         // log in with username and password
    QString username;
    QString password;
    int connectTimeoutMs = 15000;   // until the server has greeted us
    int timeoutMs = 120000;         // the whole exchange, connection included
};
