#pragma once
// The saved prescriptions/receipts (TblSalidas of SalTip 1, from the store, and 2, from a
// kit) from which the R/R print view ("DisRepRre" kit, "UsoRepRre" store, "BexRepRre" both)
// or the R/R modification window ("AdmModRre" both) takes one: the 50 newest, also when
// searching, except a search by period, which lists every R/R registered in it.
#include <QDate>
#include <QString>
#include <QStringList>

#include "documents/busqueda_documentos.h"

namespace pluva {

class Conexion;

struct TipoListaRecetarios {
    QString clave;
    QString titulo;       // the list's caption
    QString imagen;       // title picture (Imagenes/…)
    int salTipMinimo = 1; // the families listed: SalTip between these two
    int salTipMaximo = 2;
    bool modificacion = false;  // "AdmModRre": the month check before the hand-back
};

// The kind of a window key; nullptr for any other key (the designer caption, no family
// condition, nothing handed back).
const TipoListaRecetarios* BuscarListaRecetarios(const QString& clave);

// The search columns, in order: "Nº Doc./Nº R/R/Nº", "Paciente", "Código (Otro Registro)",
// "Fecha de Registro", "Fecha de Atención", "Fecha de Alta", "F. / Reposición", "Programa",
// "Periodo".
const QStringList& ColumnasBusquedaRecetarios();
bool TresCajasRecetarios(const QString& columna);
inline constexpr int ColumnaPeriodoRecetarios = 8;

// The search by period: the registration date between the two dates.
struct PeriodoRecetarios {
    QDate inicio, fin;
};

// Grid columns: 0 SalId, 1 SalNro, 2 SalDoc, 3 FinNom, 4 PrgSgs, 5 patient "name first
// surname (other registry)", 6 SalFch, 7 SalAte, 8 SalAlt (dd/mm/yyyy), 9 FinId, 10 PrgId,
// 11 SalRre, 12 ObsId. Newest first.
inline constexpr int ColumnasListaRecetarios = 13;
FilasLista ListarRecetarios(Conexion& db, const TipoListaRecetarios* tipo, const BusquedaLista& b,
                            const PeriodoRecetarios& periodo = {});

// The month check of the modification: the message that refuses an R/R registered in a
// month whose monthly movement report (IMM) or services report (REPES) is saved; empty
// when it may be modified.
QString MotivoRecetarioCerrado(Conexion& db, const QDate& registro);

} // namespace pluva
