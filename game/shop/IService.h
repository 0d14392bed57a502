/*
 * Lifecycle contract of a service: Initialize hands it the retailer, Update ticks it and Dispose
 * ends it.
 */
#pragma once

namespace OrvanePackages::Tech::Structure {

class FabricRetailer;

class IService {
public:
    virtual ~IService() = default;
    virtual bool IsRunning() const = 0;
    virtual void SetIsRunning(bool value) = 0;
    virtual void Initialize(FabricRetailer& retailer) = 0;
    virtual void Update() = 0;
    virtual void Dispose() = 0;
};

} // namespace OrvanePackages::Tech::Structure
