#pragma once
// "Lista de Prescripciones (VOTRA)": the pending electronic prescriptions of the financing
// source (and, for "UsoRrp", the programme) of the store prescription/receipt window that
// opened it from its "&Nuevo". "&Aceptar" hands the chosen prescription's RecId to the
// window (ReceptorPrescripcion), which prefills a new prescription/receipt from it;
// "&Cancelar" hands 0 (a blank prescription/receipt); Esc and the close box hand nothing.
// Delete drops a pending prescription from bdPrescripcion.mdb.
#include "documents/busqueda_documentos.h"
#include "ui/lista_documentos.h"

namespace pluva {

class FrmOtrLisVot : public MarcoListaDocumentos {
    Q_OBJECT
public:
    // `siglaPrograma`: the programme of the caller's document (its prescriptions only, "UsoRrp").
    FrmOtrLisVot(const QString& clave, QWidget* llamador, const QString& siglaPrograma);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void EntregarFila(const QStringList& fila) override;
    void CancelarPulsado() override;
    void TeclaSuprimir() override;

    bool RecetaDeAlmacen() const;
    QString sigla_;
    bool avisoIlegibles_ = false;  // the rows left out are told once per opening
};

} // namespace pluva
