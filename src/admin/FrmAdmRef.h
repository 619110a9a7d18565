#pragma once
// The reference-list window "Administración > Referencias": shows one official list at a
// time, read-only, with search and print. One window serves twelve keys ("AdmRefMed" …
// "AdmRefEqu"); the key it is opened under decides which.
#include "admin/listas_referencia.h"
#include "ui/consulta.h"

class QCheckBox;

namespace pluva {

class FrmAdmRef : public VentanaConsulta {
    Q_OBJECT
public:
    FrmAdmRef(const QString& clave, QWidget* padre = nullptr);

    // The statement (and its values) that filled the grid last; printing repeats it.
    const ConsultaReferencia& ConsultaActual() const { return consulta_; }

private:
    bool Elegir(Conexion& db) override;
    QStringList ColumnasBusqueda() const override;
    int ColumnaInicial() const override { return 1; }
    void ConfigurarGrilla() override;
    ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) override;
    void Listado(Conexion& db, bool busqueda) override;
    bool PuedeBuscar() override;
    bool PrepararImpresion(PeticionReporte& peticion) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

    void CboCol_Click();
    void Agrupar(bool agrupar);

    ListaReferencia lista_ = ListaReferencia::Medicamentos;
    bool listaElegida_ = false;
    int fuente_ = 0;
    int programa_ = 0;
    ConsultaReferencia consulta_;

    QCheckBox* ChkAgr = nullptr;
};

} // namespace pluva
