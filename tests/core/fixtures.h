#pragma once

// Small structure and data fixtures built for the core tests.

#include "app_state.h"
#include "structure.h"

#include <QString>

namespace fixtures {

// A structure with directories 1 > 12, 1 > 13 and 2 > 21, sources 1 (with
// type 1), 2 and 3 (external), the four cost types, card classes with
// second-level items 101 (contentu), 201 (contentb), 301, 302 (contento),
// a region 9001 > 9101 and strategies 8001 > 8101.
inline QString structureMarkup(const QString& version = QStringLiteral("2026.1"))
{
    return QStringLiteral(
               "<nomenclatures version='%1' hash=''>"
               "<raz externalid='3'>"
               "<src id='1' name='Републикански бюджет' code='01-100'><type id='1' code='01-100-01'>Субсидия</type></src>"
               "<src id='2' name='Собствени средства' code='02-200'/>"
               "<src id='3' name='Външни заеми' code=''/>"
               "</raz>"
               "<pos><src id='1' name='СМР'/><src id='2' name='МиС'/><src id='3' name='ППР'/><src id='4' name='Др.'/></pos>"
               "<directories name='ЕБК' version='2026'>"
               "<dir id='1' name='Функция 1'><dir id='12' name='Дейност 12'/><dir id='13' name='Дейност 13'/></dir>"
               "<dir id='2' name='Функция 2'><dir id='21' name='Дейност 21'/></dir>"
               "</directories>"
               "<apendixes name='Спецификации' version='2026'><apendix id='3' name='Спецификация А' code='-1'><dir id='1-12'/></apendix></apendixes>"
               "<percent><min>30</min><muni>50</muni></percent>"
               "<contentu name='Карта' version='2026'><item id='1' name='Общи'><item id='101' name='Цел'/></item></contentu>"
               "<contentb name='Карта' version='2026'><item id='2' name='Общи'><item id='201' name='Цел'/></item></contentb>"
               "<contento name='Карта' version='2026'><item id='3' name='Общи'><item id='301' name='Цел'/><item id='302' name='Срок'/></item></contento>"
               "<region><dir id='9001' name='Област А'><dir id='9101' name='Община Б'/></dir></region>"
               "<funcgroups><item id='5001' name='Група 1'><item id='5101' name='Функция 1.1'/></item></funcgroups>"
               "<strategies><dir id='8001' name='Политика 1'><dir id='8101' name='Програма 1.1'/></dir></strategies>"
               "</nomenclatures>")
        .arg(version);
}

// Loads the fixture into the state's StrDoc with its lists, as LoadStructure would.
inline void loadStructure(core::AppState& state)
{
    state.StrDoc.loadText(structureMarkup());
    core::CacheStructureLists(state);
}

// A signed structure file's bytes, windows-1251.
inline QByteArray signedStructureFile(const QString& version = QStringLiteral("2026.1"))
{
    xml::Document doc;
    doc.loadText(QStringLiteral("<?xml version='1.0' encoding='windows-1251'?>") + structureMarkup(version));
    core::SignDocument(doc);
    return doc.toBytes();
}

} // namespace fixtures
