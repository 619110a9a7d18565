#pragma once
// The quarterly automatic supervision: the responsible of the pharmacy, the questionnaire
// (physical counts and the quarter's questions, with their answer options), the 59
// indicators and 4 technical data computed from the database, and the save.
#include <QString>
#include <array>
#include <vector>

#include "core/combos.h"

namespace pluva {

class Conexion;
struct LineaCpt;

// The current user's dispenser record, as the supervision is signed.
struct ResponsableFim {
    bool encontrado = false;
    int dsrId = 0;
    // [1] first name, [2] surname, [3] second surname, [4] identity document, [5] department
    // abbreviation, [6] profession, [7] post, [8] mobile, [9] e-mail; [0] unused.
    std::array<QString, 10> datos{};
    // The identity document reads as a number of at least 10000.
    bool DatosCompletos() const;
};
ResponsableFim CargarResponsableFIM(Conexion& db, int usuarioId);

// One question of the questionnaire.
struct PreguntaSupervision {
    QString codigo;      // PtaCod
    QString texto;       // PtaNom, or the physical count's text
    int tipoRespuesta = 0;
    QString saldo;       // physical counts: the supply's system balance
};

// The physical-count questions (asked every quarter), each with its supply: the one whose
// code the question names (the selection first, then the official medicines and supplies
// lists; codes are bound, never part of the SQL) or, for "Suministro", an active supply
// drawn at random. `sinSuministro` is set when a draw found no active supply.
std::vector<PreguntaSupervision> CargarPreguntasSaldoFisico(Conexion& db, bool* sinSuministro = nullptr);
// The questions of the quarter whose last month is `mesFinal`.
std::vector<PreguntaSupervision> CargarPreguntasPeriodo(Conexion& db, int mesFinal);
// The options of an answer kind, by RtaId.
std::vector<OpcionCombo> OpcionesRespuesta(Conexion& db, int tipo);

// The stored value of a physical count from the count and the system balance.
QString CodigoDiferencia(const QString& conteo, const QString& saldo);

// ---- the automatic values

struct PeriodoSupervision {
    int mesInicial = 0;
    int mesFinal = 0;
    int anio = 0;
};
// First and last month of quarter 1 … 4.
PeriodoSupervision PeriodoTrimestre(int trimestre, int anio);

struct FilaAutomatica {
    QString codigo;   // "I001" … "I059", "T001" … "T004"
    QString rtaId;    // "1001" counts, "2001" averages and technical data
    QString valor;
};
// The 63 values in code order. `lineasCpt` are the lines of the order being saved;
// `maximo` and `minimo` the facility's levels. Writes nothing (no supply mark is touched).
std::vector<FilaAutomatica> CalcularIndicadores(Conexion& db, const PeriodoSupervision& periodo,
                                                const std::vector<LineaCpt>& lineasCpt, double maximo,
                                                double minimo);
// A technical datum brought down to the 50 characters it is stored in ("Sin Datos" when it
// cannot be).
QString RecortarDatoTecnico(const QString& texto);

// ---- save

struct RespuestaSupervision {
    QString codigo;
    int rtaId = 0;
    QString valor;
};
// Writes the supervision in one transaction (SupId = highest + 1, the header, one row per
// question and per automatic value, the last-use stamp); returns SupId.
int GuardarSupervision(Conexion& db, int trimestre, int dsrId, const std::vector<RespuestaSupervision>& preguntas,
                       const std::vector<FilaAutomatica>& automaticas);

} // namespace pluva
