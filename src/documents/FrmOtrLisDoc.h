#pragma once
// "  Lista de Documentos de Referencia": the drill-down list of the report windows. A report
// cell opens it for one figure (PeticionReferencia: the list kind, the record behind the
// figure and its context, taken once); it lists the documents, patients or lots
// behind the figure (documents/documentos_referencia.h), lets the user search them, totals
// them in a blue row, and a double click on a numbered row opens the document read-only
// (FrmOtrMov or FrmOtrRre). It hands nothing back and writes nothing. Closing gives the
// caller back its row count (NumeroRegistros).
#include "documents/documentos_referencia.h"
#include "ui/lista_documentos.h"

namespace pluva {

// What the grid menu tells of the list: its colour legend (one colour a line) and the
// columns a double click opens the document from (none: no hint).
struct MenuGrillaReferencia {
    QString leyenda;
    QStringList dobleClic;
};

class FrmOtrLisDoc : public MarcoListaDocumentos {
    Q_OBJECT
public:
    FrmOtrLisDoc(const QString& clave, QWidget* llamador, const PeticionReferencia& peticion);

    // What the list was opened with (taken once; every search uses it).
    const PeticionReferencia& Peticion() const { return peticion_; }

    void done(int resultado) override;

    // The grid menu of the list's kind: the lots their six expiry colours and no hint, every
    // other kind the blue totals and a double click on any column.
    MenuGrillaReferencia MenuGrilla() const;

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList&) override {}
    // No "&Aceptar": Enter in the grid does nothing.
    void CmdAceptar_Click() override {}
    void VfxLis_DblClick();
    void VfxLis_Menu(const QPoint& posicion);

    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtNom = nullptr;

    PeticionReferencia peticion_;
    const DisenoReferencia* diseno_ = nullptr;
    int numeroRegistros_ = 0;
};

} // namespace pluva
