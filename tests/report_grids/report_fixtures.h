#pragma once

// A small classification and a handful of objects whose totals are worked
// out by hand in the tests. The figures, per object:
//
//  id dir      sections  sources (plan; a1 a2 a3 a4)              cost types (plan; a1 a2 a3 a4)  estimate
//  1  1/12     А         src1 300; 50 120 200 300                  ct1 300; 50 120 200 300         ct1 1000 (100 before),
//              Б         src2 100; 0 10 20 100                     ct2 100; 0 10 20 100             ct2 200; import 10
//  2  1/12 SIP А         src3 500; 50 100 150 500,                 ct1 700; 100 200 300 700        ct1 800
//                        src1 200; 50 100 150 200
//  3  1/13 frozen Б      src2 400; 100 200 300 400                 ct1 400; 100 200 450 400        ct1 400 (50 before); import 5
//  4  1/13   А           src1 60; 10 20 30 60,                     ct1 90; 10 20 30 90,            ct1 90, ct9 20 (unknown);
//                        src77 50; 5 10 15 60 (unknown source)     ct9 20 (unknown cost type)       count 0
//  5  2/21 project А     src3 1000; 0 500 800 1000                 ct1 1000; 1500 1000 1000 1000   ct1 150000 (card complete)
//              Б         src3 500; 100 200 300 500                 ct1 500; 100 200 300 500
//  6  55 (unknown dir)   А src1 70; 0 0 0 70                       ct1 70; 0 0 0 70                ct1 70; future flag set
//  99 future/1/12        А src1 99999                              ct1 99999                        never shown
//
// Directories 1-12 and 2-21 make specification 3, 1-13 specification 4
// (its column shows the stage). Source codes: src1 "12", src2 "1", src3
// "30", so that "1" stands after "12;" in one list. External source: 3.

#include "app_state.h"
#include "structure.h"

#include <QString>

namespace report_fixtures {

inline QString structureMarkup()
{
    return QStringLiteral(
        "<nomenclatures version='2026.1' hash=''>"
        "<raz externalid='3'>"
        "<src id='1' name='Републикански бюджет' code='01-12'><type id='1' code='01-12-01'>Субсидия</type></src>"
        "<src id='2' name='Собствени средства' code='02-1'/>"
        "<src id='3' name='Външни заеми' code='03-30'/>"
        "</raz>"
        "<pos><src id='1' name='СМР'/><src id='2' name='МиС'/><src id='3' name='ППР'/><src id='4' name='Др.'/></pos>"
        "<directories name='ЕБК' version='2026'>"
        "<dir id='1' name='Функция 1'><dir id='12' name='Дейност 12'/><dir id='13' name='Дейност 13'/></dir>"
        "<dir id='2' name='Функция 2'><dir id='21' name='Дейност 21'/></dir>"
        "</directories>"
        "<apendixes name='Спецификации' version='2026'>"
        "<apendix id='3' name='Спецификация А' code='-1'><dir id='1-12'/><dir id='2-21'/></apendix>"
        "<apendix id='4' name='Спецификация Б' code='-2' colname='stage' coltitle='ПГ'><dir id='1-13'/></apendix>"
        "</apendixes>"
        "<contentu name='Карта' version='2026'><item id='1' name='Общи'><item id='101' name='Цел'/></item></contentu>"
        "<contentb name='Карта' version='2026'><item id='2' name='Общи'><item id='201' name='Цел'/></item></contentb>"
        "<contento name='Карта' version='2026'><item id='3' name='Общи'><item id='301' name='Цел'/></item></contento>"
        "</nomenclatures>");
}

inline QString dataMarkup()
{
    return QStringLiteral(R"(<positions version='2026.1'>
<future><dir id='1'><dir id='12'>
 <element id='99' stop='0' sip='0' future='1' investproject='0'><name>Бъдещ</name>
  <total><pos><src id='1' assimilate='0'>99999</src></pos></total>
  <group id='1'><pos><src id='1'>99999</src></pos><raz><src id='1' type='1'>99999</src></raz></group></element>
</dir></dir></future>
<dir id='1'>
 <dir id='12'>
  <element id='1' stop='0' sip='0' future='0' investproject='0'><name>Училище</name><importsuma>10</importsuma>
   <count>2</count><year1>2025</year1><year2>2026</year2><supplier>Строител</supplier><realize>2</realize>
   <stage>РП</stage><region>9101</region><regionname>Община Б</regionname>
   <total><pos><src id='1' assimilate='100'>1000</src><src id='2' assimilate='0'>200</src></pos></total>
   <group id='1'><pos><src id='1' a1='50' a2='120' a3='200' a4='300'>300</src></pos>
    <raz><src id='1' type='1' a1='50' a2='120' a3='200' a4='300'>300</src></raz></group>
   <group id='2'><pos><src id='2' a1='0' a2='10' a3='20' a4='100'>100</src></pos>
    <raz><src id='2' type='' a1='0' a2='10' a3='20' a4='100'>100</src></raz></group>
  </element>
  <element id='2' stop='0' sip='1' future='0' investproject='0'><name>Детска градина</name><importsuma>0</importsuma>
   <count>1</count><year1>2026</year1><year2>2026</year2><supplier></supplier><realize>4</realize>
   <region>9102</region><regionname>Община В</regionname>
   <total><pos><src id='1' assimilate='0'>800</src></pos></total>
   <group id='1'><pos><src id='1' a1='100' a2='200' a3='300' a4='700'>700</src></pos>
    <raz><src id='3' type='1' a1='50' a2='100' a3='150' a4='500'>500</src>
     <src id='1' type='1' a1='50' a2='100' a3='150' a4='200'>200</src></raz></group>
  </element>
 </dir>
 <dir id='13'>
  <element id='3' stop='1' sip='0' future='0' investproject='0'><name>Път</name><importsuma>5</importsuma>
   <count>3</count><year1>2024</year1><year2>2027</year2><supplier>Пътстрой</supplier><realize>1</realize>
   <stage></stage><regionname>Община Б</regionname>
   <total><pos><src id='1' assimilate='50'>400</src></pos></total>
   <group id='2'><pos><src id='1' a1='100' a2='200' a3='450' a4='400'>400</src></pos>
    <raz><src id='2' type='' a1='100' a2='200' a3='300' a4='400'>400</src></raz></group>
  </element>
  <element id='4' stop='0' sip='0' future='0' investproject='0'><name>Непознат</name>
   <count>0</count><year1>2026</year1><year2>2026</year2><stage>ТП</stage>
   <total><pos><src id='1' assimilate='0'>90</src><src id='9' assimilate='0'>20</src></pos></total>
   <group id='1'><pos><src id='1' a1='10' a2='20' a3='30' a4='90'>90</src><src id='9' a4='20'>20</src></pos>
    <raz><src id='1' type='1' a1='10' a2='20' a3='30' a4='60'>60</src>
     <src id='77' type='x' a1='5' a2='10' a3='15' a4='60'>50</src></raz></group>
  </element>
 </dir>
</dir>
<dir id='2'>
 <dir id='21'>
  <element id='5' stop='0' sip='0' future='0' investproject='1'><name>Болница</name>
   <count>1</count><year1>2026</year1><year2>2028</year2><supplier>Медстрой</supplier>
   <total><pos><src id='1' assimilate='0'>150000</src></pos></total>
   <group id='1'><pos><src id='1' a1='1500' a2='1000' a3='1000' a4='1000'>1000</src></pos>
    <raz><src id='3' type='2' a1='0' a2='500' a3='800' a4='1000'>1000</src></raz></group>
   <group id='2'><pos><src id='1' a1='100' a2='200' a3='300' a4='500'>500</src></pos>
    <raz><src id='3' type='2' a1='100' a2='200' a3='300' a4='500'>500</src></raz></group>
   <card><item id='201' file='0'>Цел на проекта</item></card>
  </element>
 </dir>
</dir>
<dir id='55'>
 <element id='6' stop='0' sip='0' future='1' investproject='0'><name>Неизвестен</name>
  <count>1</count><year1>2026</year1><year2>2026</year2>
  <total><pos><src id='1' assimilate='0'>70</src></pos></total>
  <group id='1'><pos><src id='1' a4='70'>70</src></pos><raz><src id='1' type='1' a4='70'>70</src></raz></group>
 </element>
</dir>
</positions>)");
}

// Loads a structure and a data document into the state as the program
// would: the cached lists, the external source, a working year.
inline bool load(core::AppState& state, const QString& structure, const QString& data)
{
    state.WorkYear = 2026;
    if (!state.StrDoc.loadText(structure) || !state.ElmDoc.loadText(data))
        return false;
    core::CacheStructureLists(state);
    return true;
}

inline bool loadDefault(core::AppState& state) { return load(state, structureMarkup(), dataMarkup()); }

} // namespace report_fixtures
