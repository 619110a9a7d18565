#pragma once
// A calling window for the pickers' tests: a widget implementing every receiver interface
// that records each hand-back as one line of text, and may act inside a hand-back (as
// the windows that show the same picker again do).
#include <QStringList>
#include <QWidget>
#include <functional>

#include "ui/receptores.h"

namespace pluva::prueba {

class LlamadorPrueba : public QWidget,
                       public ReceptorSuministro,
                       public ReceptorPrestacion,
                       public ReceptorDiagnostico,
                       public ReceptorPaciente,
                       public ReceptorPrescriptor,
                       public ReceptorDispensador,
                       public ReceptorRepresentante,
                       public ReceptorReceptor,
                       public ReceptorProveedor {
public:
    LlamadorPrueba() { setObjectName(QStringLiteral("LlamadorPrueba")); }

    void CargarSuministro(const SuministroElegido& s) override;
    void CargarPrestacion(const PrestacionElegida& p) override;
    void CargarDiagnostico(const PrestacionElegida& d) override;
    void CargarPaciente(const PacienteElegido& p) override;
    void CargarPrescriptor(const ParteElegida& p) override { Parte(QStringLiteral("Prescriptor"), p); }
    void CargarDispensador(const ParteElegida& p) override { Parte(QStringLiteral("Dispensador"), p); }
    void CargarRepresentante(const ParteElegida& p) override { Parte(QStringLiteral("Representante"), p); }
    void CargarReceptor(const ParteElegida& p) override { Parte(QStringLiteral("Receptor"), p); }
    void CargarProveedor(const ParteElegida& p) override { Parte(QStringLiteral("Proveedor"), p); }

    // "Metodo|modo|field|field…" per hand-back, in order.
    QStringList recibidos;
    // Runs inside every hand-back, after it was recorded (the picker is hidden meanwhile).
    std::function<void()> alRecibir;

private:
    void Parte(const QString& metodo, const ParteElegida& p);
    void Anotar(const QStringList& campos);
};

} // namespace pluva::prueba
