#pragma once
// "Administración > Reportes": four read-only lists under one window, by key: "AdmRepPrg" the
// programmes the facility registered itself, "AdmRepSum" its non-essential medicines,
// supplies and reagents (the kind chosen in the "No Esenciales" menu of "&Nuevo", or the
// three together), "AdmRepGes" the closed periods with their closing counters, "AdmRepMod"
// the audit log of modifications and deletions. Searched by a prefix of a column, printed
// into the key's template with the rows the grid shows.
#include <optional>

#include "admin/listas_administracion.h"
#include "ui/consulta.h"

namespace pluva {

class FrmAdmRep : public VentanaConsulta {
    Q_OBJECT
public:
    FrmAdmRep(const QString& clave, QWidget* padre = nullptr);

    // The list shown (or last chosen); nothing before the first "&Nuevo" of "AdmRepSum".
    std::optional<ListaAdministracion> ListaActual() const { return lista_; }

private:
    bool Elegir(Conexion& db) override;
    QStringList ColumnasBusqueda() const override;
    int ColumnaInicial() const override;
    void ConfigurarGrilla() override;
    ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) override;
    void Listado(Conexion& db, bool busqueda) override;
    bool PuedeBuscar() override { return lista_.has_value(); }
    bool PrepararImpresion(PeticionReporte& peticion) override;

    // The closed-periods list explains its columns' titles and names each row's year.
    void AyudaGrilla(int fila, int columna);

    std::optional<ListaAdministracion> lista_;
};

} // namespace pluva
