/*
 * Builds the database key from the build's raw key bytes, the full array, and its password.
 */
#include "Database.h"

#include "BuildSettings.h"
#include "DbRawKey.h"

DatabaseKey DatabaseKey::ofBuild()
{
    return {QByteArray(reinterpret_cast<const char*>(BuildSettings::DbRawKey), int(sizeof BuildSettings::DbRawKey)),
            QString::fromUtf8(BuildSettings::DbPassword)};
}
