#pragma once
#include "core/modMain.h"
#include "support/AppFixture.h"

// The shared connection open on a fresh database with two users, alice and bob, whose rows
// a grid must keep apart.
class TwoUsersFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(EnsureConnection());
        alice = addUser(QStringLiteral("alice"), QStringLiteral("pw"));
        bob = addUser(QStringLiteral("bob"), QStringLiteral("pw"));
    }

    qint64 alice = 0;
    qint64 bob = 0;
};
