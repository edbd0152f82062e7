#pragma once

// What a specification-tree key names: "/3#/dir[@id='1']/dir[@id='12']" is
// directory 12 below directory 1 in specification 3.

#include <QString>
#include <QStringList>

namespace report_grids {

// Splits a key into its specification id and directory chain (empty for
// the specification itself); false for a text that is no such key.
bool ParseApendixKey(const QString& key, QString* apendixId, QStringList* chain);

} // namespace report_grids
