#pragma once
// The grouped attentions report (RAA) and the performed attentions report (RAR): their
// criteria as plain values, the rows they compute and the two counts of the RAA.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/condiciones.h"

namespace pluva {

class Conexion;

// ---------------------------------------------------------------- RAA

// What "&Generar" captured: the source's position in its combo (0-2 the sources 1-3, 3
// "TODOS"), the programme (0 = "TODOS"), the attention type's text and the period, with the
// texts shown (the printout's header and the drill-down use them, not the combos as they
// stand later).
struct CriteriosRaa {
    int posicionFuente = -1;
    int finId = 0;                // the chosen source's FinId (0 for "TODOS")
    int prgId = 0;                // the programme (source 2); 0 for "TODOS" or none
    QString tipo;                 // "AMBULATORIO" … "TODOS"
    QDate desde, hasta;
    QString textoFuente, textoPrograma;
};

// The grid columns of a row: 0 id, 1 number (empty), 2 code, 3 name, 4 attentions,
// 5 unit cost, 6 total cost, 7 supplies cost, 8 FinId, 9 PrgId, 10 the kind ("PRE"/"DIA").
inline constexpr int kColumnasRaa = 11;
inline constexpr int kColumnaTipoRaa = 10;

struct ResultadoRaa {
    FilasLista filas;   // ordered by code
    int pacientes = 0;  // distinct patients of the documents in the period
    int atenciones = 0; // distinct services plus distinct diagnoses attended
};

// The three-letter code of an attention type ("AMB" … "TOD"), "" for an unknown text.
QString CodigoTipoAtencion(const QString& tipo);
// The main statement (services and diagnoses as the source asks, ordered by code).
Sentencia ConsultaRaa(const CriteriosRaa& c);
// The whole report: rows with the cost fix-up (no unit cost: the total is the supplies cost)
// and the two counts.
ResultadoRaa GenerarRaa(Conexion& db, const CriteriosRaa& c);

// ---------------------------------------------------------------- RAR

struct CriteriosRar {
    int posicionFuente = -1;      // 0-2 the sources 1-3, 3 "TODOS"
    int finId = 0;
    int prgId = 0;                // source 2: the programme, 0 "TODOS"
    int psrId = -1;               // -1 "TODOS"
    QString sexo;                 // "" any
    int edadDesde = -1, edadHasta = -1;  // years; -1 not chosen
    QString tipoClasificacion;    // "Pre", "Dia", "Pac" or ""
    int clasificacion = 0;        // the group chosen (classification < 100, monitoring ≥ 100); 0 none
    QDate desde, hasta;           // the discharge period
    int gestion = 0;              // the period year (of SalFch)
};

// 20 columns: 0 number, 1-18 the row, 19 SalId.
inline constexpr int kColumnasRar = 20;
Sentencia ConsultaRar(Conexion& db, const CriteriosRar& c);

} // namespace pluva
