#pragma once
// The lists of saved periodic reports of the period year, opened modally by "&Nuevo" of the
// report viewer: FrmOtrLisImm (IMM), FrmOtrLisRps (REPES), FrmOtrLisCpt (CPT). "&Aceptar"
// hands the chosen report to the viewer (ReceptorReporteGuardado); Delete in the grid removes
// the newest report of the list as it opened (never after a search), with its lines.
#include <QStringList>

#include "ui/selector.h"
#include "upper_reports/listas_fuentes.h"
#include "upper_reports/listas_reportes.h"

namespace pluva {

// What the lists hand back: the cells of the chosen row (id, number, text …).
class ReceptorReporteGuardado {
public:
    virtual ~ReceptorReporteGuardado() = default;
    virtual void CargarReporteGuardado(ReporteGuardado tipo, const QStringList& fila) = 0;
};

class MarcoListasReportes : public VentanaSelector {
    Q_OBJECT
public:
    ReporteGuardado Tipo() const { return tipo_; }
    bool ListaCompleta() const { return listaCompleta_; }

protected:
    MarcoListasReportes(const QString& clave, const char* nombre, QWidget* llamador, ReporteGuardado tipo);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void Entregar(int fila) override;
    void TeclaSuprimir() override;

    ReporteGuardado tipo_;
    bool listaCompleta_ = false;
};

class FrmOtrLisImm : public MarcoListasReportes {
    Q_OBJECT
public:
    FrmOtrLisImm(const QString& clave, QWidget* llamador)
        : MarcoListasReportes(clave, "FrmOtrLisImm", llamador, ReporteGuardado::Imm) {}
};

class FrmOtrLisRps : public MarcoListasReportes {
    Q_OBJECT
public:
    FrmOtrLisRps(const QString& clave, QWidget* llamador)
        : MarcoListasReportes(clave, "FrmOtrLisRps", llamador, ReporteGuardado::Rps) {}
};

class FrmOtrLisCpt : public MarcoListasReportes {
    Q_OBJECT
public:
    FrmOtrLisCpt(const QString& clave, QWidget* llamador)
        : MarcoListasReportes(clave, "FrmOtrLisCpt", llamador, ReporteGuardado::Cpt) {}
};

// The per-source lists: FrmOtrLisImf (IMM-F) and FrmOtrLisCpf (CPT-F), opened by the viewer
// with the derived key of the source chosen in its "Fuentes" pop-up ("BexRepIms" …) as their
// request value. "&Aceptar" hands the row to the viewer (ReceptorReporteFuente): id, number,
// text, label, (levels,) source, programme. They delete nothing.
struct PeticionListaFuente {
    QString clave;
};

class ReceptorReporteFuente {
public:
    virtual ~ReceptorReporteFuente() = default;
    virtual void CargarReporteFuente(ReporteFuente tipo, const QStringList& fila) = 0;
};

class MarcoListasFuentes : public VentanaSelector {
    Q_OBJECT
public:
    ReporteFuente Tipo() const { return tipo_; }
    FuenteVista Fuente() const { return fuente_; }

protected:
    MarcoListasFuentes(const QString& clave, const char* nombre, QWidget* llamador, ReporteFuente tipo,
                       const PeticionListaFuente* peticion);

private:
    void ConfigurarGrilla() override;
    void CargarLista(Conexion& db, bool busqueda) override;
    void Entregar(int fila) override;

    ReporteFuente tipo_;
    FuenteVista fuente_ = FuenteVista::Ninguna;
};

class FrmOtrLisImf : public MarcoListasFuentes {
    Q_OBJECT
public:
    FrmOtrLisImf(const QString& clave, QWidget* llamador, const PeticionListaFuente* peticion)
        : MarcoListasFuentes(clave, "FrmOtrLisImf", llamador, ReporteFuente::Imf, peticion) {}
};

class FrmOtrLisCpf : public MarcoListasFuentes {
    Q_OBJECT
public:
    FrmOtrLisCpf(const QString& clave, QWidget* llamador, const PeticionListaFuente* peticion)
        : MarcoListasFuentes(clave, "FrmOtrLisCpf", llamador, ReporteFuente::Cpf, peticion) {}
};

} // namespace pluva
