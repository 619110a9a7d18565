#pragma once
// "Lista de Recetario/Recibo": the saved prescriptions/receipts, for the R/R print view
// ("DisRepRre" from kits, "UsoRepRre" from the store, "BexRepRre" both) or the R/R
// modification window ("AdmModRre" both; an R/R of a month whose IMM or REPES is saved is
// refused). The 50 newest, also when searching, except the search by period (DtpIni …
// DtpFin), which lists every R/R registered in it. The search column is remembered between
// openings (never "Periodo"). The chosen R/R goes back through ReceptorRecetario.
#include "ui/lista_documentos.h"

namespace pluva {

class SelectorFecha;
struct TipoListaRecetarios;

class FrmOtrLisRre : public MarcoListaDocumentos {
    Q_OBJECT
public:
    FrmOtrLisRre(const QString& clave, QWidget* llamador);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList& fila) override;
    void ColumnaElegida(int indice) override;

    SelectorFecha* DtpIni = nullptr;
    SelectorFecha* DtpFin = nullptr;
    const TipoListaRecetarios* tipo_ = nullptr;
};

} // namespace pluva
